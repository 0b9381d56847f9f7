#pragma once
// The shipped level with its nodes and characters copied into tiles beside it, for measuring what
// objects that nothing touches cost: `factor` 10 has ten times the nodes and characters (the
// level itself and nine copies), 100 a hundred. A copy's objects keep their places within the
// level's square, moved by a whole tile, and their names with "@K" after the group's name.

#include <string>

// The scaled level's text, from the level file at `from`; empty with a reason in `error`.
std::string ScaledLevel(const std::string& from, int factor, std::string& error);

/*
 * Checks that a log given two temporary files writes information lines to one and prefixed
 * warnings and errors to the other, while all three lines stay in its memory.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Written(FILE* file) {
    std::rewind(file);
    std::string text;
    // The result stays an int until it is compared with EOF, so a 0xFF byte is not taken for the
    // end.
    for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
    return text;
}

// A program's standard error holds only what went wrong when its information lines go elsewhere.
TEST(LogTest, InformationAndProblemsEchoToTheirOwnStreams) {
    FILE* problems = std::tmpfile();
    FILE* info = std::tmpfile();
    ASSERT_TRUE(problems && info);
    Log log(problems, info);
    log.Info("seed 5");
    log.Warning("a font is missing");
    log.Error("a store cannot be written");
    EXPECT_EQ(Written(info), "seed 5\n");
    EXPECT_EQ(Written(problems), "warning: a font is missing\nerror: a store cannot be written\n");
    EXPECT_EQ(log.Lines().size(), 3u) << "every line is kept, wherever it was echoed";
    std::fclose(problems);
    std::fclose(info);
}

}  // namespace

// The README's controls, options and exit statuses are the lines --help prints, so neither drifts.

#include "app/Options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both readers bring their lines to these same shapes, so a help line and a README row can be
// compared as plain strings. The lists keep the order of the source, and order counts in the
// comparison.
struct Sections {
    std::vector<std::string> options, controls, statuses;  // "NAMES | TEXT", "TEXT", "STATUS | TEXT"
};

// A line of two columns, split where the first run of two spaces starts.
std::string Columns(const std::string& line) {
    // A single space does not split, so names with a value stay whole: "--seed N   the seed"
    // becomes "--seed N | the seed". The caller takes the indent off first, or the split would
    // fall at position 0.
    const size_t gap = line.find("  ");
    if (gap == std::string::npos) return line;
    return line.substr(0, gap) + " | " + line.substr(line.find_first_not_of(' ', gap));
}

Sections FromHelp(const std::string& help) {
    Sections out;
    std::istringstream lines(help);
    // Null outside the three known sections, so indented lines elsewhere in the help are skipped;
    // an empty line sets it back to null.
    std::vector<std::string>* section = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Options:") section = &out.options;
        else if (line == "Controls in the window:") section = &out.controls;
        else if (line == "Exit status:") section = &out.statuses;
        else if (line.rfind("  - ", 0) == 0 && section == &out.controls) section->push_back(line.substr(4));
        else if (line.rfind("  ", 0) == 0 && section) section->push_back(Columns(line.substr(2)));
        else if (line.empty()) section = nullptr;
    }
    return out;
}

// Rows of "| `--name VALUE` | text |" and "| 2 | text |", and the list under "## Playing".
Sections FromReadme(std::istream& readme) {
    Sections out;
    bool playing = false;
    for (std::string line; std::getline(readme, line);) {
        // Any other "## " heading ends the list. A "### " heading does not match, so a subsection
        // stays part of its section.
        if (line.rfind("## ", 0) == 0) playing = line == "## Playing";
        if (playing && line.rfind("- ", 0) == 0) out.controls.push_back(line.substr(2));
        if (line.rfind("| `-", 0) == 0 && line.size() > 4) {
            const size_t close = line.find('`', 3);
            // Three characters open the row, four ("` | ") part the cells and two (" |") close it.
            // In "| `-x` | ab |", 13 long, close is 5, so the text is the 13 - 5 - 6 = 2
            // characters from 9: "-x | ab".
            out.options.push_back(line.substr(3, close - 3) + " | " + line.substr(close + 4, line.size() - close - 6));
        }
        // The size test comes first because it makes line[2] and the compare at 3 valid. Only a
        // status of one digit matches.
        if (line.size() > 6 && line.rfind("| ", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[2])) &&
            line.compare(3, 3, " | ") == 0)
            out.statuses.push_back(line.substr(2, line.size() - 4));
    }
    return out;
}

TEST(HelpTextTest, TheReadmeShowsWhatHelpPrints) {
    const char* argv[] = {"smashfield", "--help"};
    const ParsedOptions help = ParseOptions(2, argv);
    ASSERT_EQ(help.exitCode, 0);
    const Sections printed = FromHelp(help.out);
    // Two empty lists would compare equal below, so these floors catch a help text whose headings
    // or indents FromHelp no longer recognises.
    EXPECT_GE(printed.options.size(), 15u) << help.out;
    EXPECT_GE(printed.controls.size(), 4u) << help.out;
    std::ifstream file(SMASH_README);
    ASSERT_TRUE(file) << SMASH_README;
    const Sections shown = FromReadme(file);
    EXPECT_EQ(shown.options, printed.options) << "the README's options table and --help differ";
    EXPECT_EQ(shown.controls, printed.controls) << "the README's controls and --help differ";
    EXPECT_EQ(shown.statuses, printed.statuses) << "the README's exit statuses and --help differ";
}

// One table of statuses for both front ends.
TEST(HelpTextTest, HelpSaysTheThreeExitStatuses) {
    const char* argv[] = {"smashfield", "--help"};
    const Sections printed = FromHelp(ParseOptions(2, argv).out);
    ASSERT_EQ(printed.statuses.size(), 3u);
    // Only the start of each line is fixed here; the rest may be reworded as long as the README
    // follows.
    EXPECT_EQ(printed.statuses[0].rfind("0 | done", 0), 0u) << printed.statuses[0];
    EXPECT_EQ(printed.statuses[1].rfind("1 | the game could not run", 0), 0u) << printed.statuses[1];
    EXPECT_EQ(printed.statuses[2].rfind("2 | a bad command line or script", 0), 0u) << printed.statuses[2];
}

}  // namespace

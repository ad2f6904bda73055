// Reading scenario files and options: every command's form, the malformed
// lines with their line numbers, and which of two option sources wins.
#include <gtest/gtest.h>

#include "platform/headless/Options.h"
#include "platform/headless/Scenario.h"

using namespace tidy::headless;

TEST(ScenarioFile, ReadsEveryCommand) {
    const char* text =
        "# the germ spray\n"
        "option --start ToiletClean\n"
        "\n"
        "option --seed=1   # trailing comment\n"
        "wait 2.5\n"
        "down 1 2\nmove 3 4\nup 5 6\ntap 7 8\n"
        "drag 73 446 544 228 0.5\n"
        "drag 0 0 10 10 1 4\n"
        "path 1 0 0 10 0 10 10\n"
        "touch 1 move 9 9\n"
        "key back\nbackground\nforeground\nonline no\n"
        "host soundOff\nhost-missing callShare\n"
        "ad admob reward rewarded\nad unity ready video yes\nad unity finish video skipped\nad unity click video\n"
        "set countViewDone 4\nset AdSequence [1, 0, 1]\n"
        "scene MainScreen\ndump \"out/state one.json\"\nshot out/frame.png\n"
        "expect audio.played has \"germ #2.mp3\"  # the # inside quotes stays\n"
        "expect nodes.germs[1].opacity == 254\n";
    Scenario s;
    ParseError e;
    ASSERT_TRUE(parseScenario(text, s, e)) << e.line << ": " << e.reason;
    // The counts are asserted, not just expected, because the lines that follow index into the
    // vectors.
    ASSERT_EQ(s.options.size(), 2u);
    EXPECT_EQ(s.options[0].name, "--start");
    EXPECT_EQ(s.options[0].value, "ToiletClean");
    EXPECT_EQ(s.options[1].name, "--seed");
    EXPECT_EQ(s.options[1].value, "1");
    // The trailing comment is gone from the value, and the line is that of the file, not the
    // position among the options.
    EXPECT_EQ(s.options[1].line, 4);

    ASSERT_EQ(s.commands.size(), 26u);
    const Command& wait = s.commands[0];
    EXPECT_EQ(wait.kind, CommandKind::Wait);
    EXPECT_EQ(wait.line, 5);
    EXPECT_DOUBLE_EQ(wait.numbers[0], 2.5);
    EXPECT_EQ(s.commands[5].count, 20);  // drag: 20 moves by default
    // The optional sixth number of drag replaces the default number of moves.
    EXPECT_EQ(s.commands[6].count, 4);
    // The leading number and three X Y pairs, all kept in one list.
    EXPECT_EQ(s.commands[7].numbers.size(), 7u);
    // For touch, count carries the touch id.
    EXPECT_EQ(s.commands[8].count, 1);
    EXPECT_EQ(s.commands[8].phase, TouchPhase::Move);
    EXPECT_FALSE(s.commands[12].flag);  // online no
    EXPECT_EQ(s.commands[15].kind, CommandKind::AdMob);
    EXPECT_EQ(s.commands[17].state, "skipped");
    EXPECT_EQ(s.commands[20].state, "[1, 0, 1]");  // set: the rest of the line
    // The quotes let a file name contain a space and are not part of the name.
    EXPECT_EQ(s.commands[22].name, "out/state one.json");
    const Command& has = s.commands[24];
    EXPECT_EQ(has.op, ExpectOp::Has);
    EXPECT_EQ(has.value.value.asString(), "germ #2.mp3");
    // Split the same way as the paths in the expect tests: the bracketed index stays with its node
    // name.
    EXPECT_EQ(s.commands[25].path, (std::vector<std::string>{"nodes", "germs[1]", "opacity"}));
}

TEST(ScenarioFile, MalformedLinesGiveTheirNumber) {
    struct Case {
        const char* text;
        int line;
        const char* reason;  // a part of the reason
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"wait\n", 1, "wait S"},
        {"wait -1\n", 1, "negative"},
        {"wait 1s\n", 1, "'1s' is not a number"},
        {"tap 1\n", 1, "tap X Y"},
        {"tap 1 2 3\n", 1, "tap X Y"},
        {"down nan 2\n", 1, "not a number"},
        {"drag 1 2 3 4\n", 1, "drag X1 Y1 X2 Y2 S"},
        {"drag 1 2 3 4 1 0\n", 1, "N must be"},
        {"path 1 2\n", 1, "pairs"},
        {"path 1 2 3 4\n", 1, "pairs"},
        {"touch x down 1 2\n", 1, "touch id"},
        {"touch 1 press 1 2\n", 1, "down, move or up"},
        {"key home\n", 1, "only back"},
        {"online maybe\n", 1, "yes or no"},
        {"host\n", 1, "host NAME"},
        {"ad admob shown gameover\n", 1, "unknown AdMob event 'shown'"},
        {"ad unity finish video\n", 1, "STATE"},
        {"ad unity start video completed\n", 1, "only finish"},
        {"ad unity ready video\n", 1, "ready PLACEMENT yes|no"},
        {"ad vungle show x\n", 1, "unknown ad network"},
        {"set countViewDone\n", 1, "set NAME VALUE"},
        {"scene\n", 1, "scene NAME"},
        {"dump a b\n", 1, "dump FILE"},
        {"expect scene\n", 1, "expect PATH OP VALUE"},
        {"expect scene = MainScreen\n", 1, "unknown operator '='"},
        {"expect time < soon\n", 1, "needs a number"},
        {"expect nodes..x == 1\n", 1, "empty step"},
        {"expect scene == \"Main\n", 1, "unterminated quote"},
        {"wait 1\noption --seed 2\n", 2, "before the first command"},
        {"option\n", 1, "option --NAME"},
    };
    for (const Case& c : cases) {
        // A new scenario and error for each row, so no line number or reason carries over.
        Scenario s;
        ParseError e;
        EXPECT_FALSE(parseScenario(c.text, s, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        // Only a part of the reason is compared, so the wording around it can change without
        // touching the table.
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << " -> " << e.reason;
    }
}

TEST(ScenarioOptions, ValuesAreChecked) {
    struct Case {
        const char* name;
        const char* value;
        bool fromFile;
        const char* reason;  // "" : accepted
    };
    // The largest accepted seed is 4294967295, the top of an unsigned 32-bit number; one more, or
    // -1, is refused and does not wrap around. The rows with fromFile set also show that a file
    // cannot choose the run itself: --scenario and --monkey are refused there whatever their
    // value.
    const Case cases[] = {
        {"--screen", "2160x1080", false, ""},
        {"--screen", "2160", false, "WIDTHxHEIGHT"},
        {"--screen", "0x640", false, "WIDTHxHEIGHT"},
        {"--screen", "99999x640", false, "WIDTHxHEIGHT"},
        {"--seed", "4294967295", false, ""},
        {"--seed", "4294967296", false, "whole number"},
        {"--seed", "-1", false, "whole number"},
        {"--online", "no", true, ""},
        {"--online", "off", true, "yes or no"},
        {"--start", "", true, "needs a value"},
        {"--scenario", "a.scn", true, "cannot be set inside a scenario"},
        {"--monkey", "10", true, "cannot be set inside a scenario"},
        {"--speed", "2", true, "unknown option --speed"},
    };
    for (const Case& c : cases) {
        // Options remembers what the command line has set, so each row starts from a new one.
        Options o;
        std::string reason;
        const bool ok = applyOption(o, c.name, c.value, c.fromFile, reason);
        // An empty reason in the table means the option must be accepted.
        EXPECT_EQ(ok, c.reason[0] == '\0') << c.name << " " << c.value << ": " << reason;
        if (!ok) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

TEST(ScenarioOptions, CommandLineWinsOverTheFile) {
    const char* argv[] = {"tidyhome", "--headless", "--scenario", "a.scn", "--seed=9", "--screen", "2048x1536"};
    Options o;
    std::string reason;
    // The 7 is the number of entries in argv and must change with it. Both ways of giving a value
    // are used: --seed=9 in one argument, --screen with its value in the next.
    ASSERT_TRUE(parseCommandLine(7, const_cast<char**>(argv), o, reason)) << reason;
    // The file's seed is valid and so accepted, but has no effect: the seed stays 9. The command
    // line said nothing about --online, so there the file's value counts.
    EXPECT_TRUE(applyOption(o, "--seed", "1", true, reason));
    EXPECT_TRUE(applyOption(o, "--online", "no", true, reason));
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.screenWidth, 2048);
    EXPECT_FALSE(o.online);
    // A file's bad value is still an error even where the command line wins.
    EXPECT_FALSE(applyOption(o, "--seed", "x", true, reason));
}

TEST(ScenarioOptions, CommandLineNeedsOneRun) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    // Exactly one run must be named: none is refused, and so are a scenario and a monkey together.
    // A --scenario at the very end has no argument left to take as its value.
    const Case cases[] = {
        {{"tidyhome", "--headless"}, "nothing to run"},
        {{"tidyhome", "--headless", "--scenario", "a", "--monkey", "5"}, "two different runs"},
        {{"tidyhome", "--headless", "--scenario"}, "needs a value"},
        {{"tidyhome", "--headless", "--fast", "--scenario", "a"}, "unknown option --fast"},
        // what the monkey keeps needs a monkey
        {{"tidyhome", "--headless", "--scenario", "a", "--keep", "k.scn"}, "give --monkey N"},
        {{"tidyhome", "--headless", "--scenario", "a", "--transcript", "t.scn"}, "give --monkey N"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string reason;
        // Unlike the argv of main, this array has no null after its last entry, so the parser may
        // rely only on the count. It must not write to the strings either: they are literals with
        // their const cast away.
        EXPECT_FALSE(parseCommandLine(int(c.args.size()), const_cast<char**>(c.args.data()), o, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// A recording killed mid-write ends in a cut line: it is dropped, and
// everything before it plays. Files that are no recordings stay whole.
TEST(ScenarioFile, ACutRecordingPlaysItsWholeLines) {
    const std::string mark(kRecordingMark);
    struct Case {
        std::string text, kept, dropped;
    };
    // A cut line can still look complete: "down 10 2" is a valid command and "0." a valid number.
    // So the missing newline at the end is what marks the cut, and everything after the last
    // newline goes. Without the mark at the start the text is left alone, since a file written by
    // hand may well lack its final newline.
    const Case cases[] = {
        {mark + " x\nwait 1\ndown 10 2", mark + " x\nwait 1\n", "down 10 2"},  // "down 10 20" cut
        {mark + " x\nwait 1\nwait 0.", mark + " x\nwait 1\n", "wait 0."},
        {mark + " x\nwait 1\n", mark + " x\nwait 1\n", ""},                    // whole
        {mark + " x", "", mark + " x"},                                         // cut in its first line
        {"wait 1\ndown 10 2", "wait 1\ndown 10 2", ""},                           // hand-written: kept whole
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts empty for each row, so the rows that drop nothing do not see an earlier row's
        // text.
        std::string dropped;
        EXPECT_EQ(wholeRecordedLines(c.text, dropped), c.kept);
        EXPECT_EQ(dropped, c.dropped);
    }
    Scenario s;
    ParseError e;
    std::string dropped;
    // What is kept must parse as a scenario: of the first row only "wait 1" remains as a command,
    // and the marked first line adds none.
    ASSERT_TRUE(parseScenario(wholeRecordedLines(cases[0].text, dropped), s, e)) << e.reason;
    ASSERT_EQ(s.commands.size(), 1u);
}

// The device's options from the command line and the environment: both forms
// of a value, what is missing or bad, the environment under the options, and
// help or version ending the reading before anything can fail.
#include "platform/core/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the option parser on argument lists and environments built for each case, and compares the
// outcome with tables. Parse clears the device's variables, sets those of the case, lays out an
// argv as main would get it and gathers all the parser's outputs in one Result. The variables
// belong to the whole process, so they are cleared around each test and again before each parse.
// The last test calls the parser directly, in the form that has no place for a command.
const char* const VARIABLES[] = {"ZELVANE_DPI", "ZELVANE_ORIENTATION", "ZELVANE_ZOOM"};

// Holds bare pointers, so the text must outlive the call to Parse; the tables use string literals.
struct Variable {
    const char* name;
    const char* value;
};

// Each case starts from an environment without the device's variables and
// leaves none behind.
class DeviceOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearVariables(); }
    // Runs even when an ASSERT has ended the test early, so a failure does not pass its variables
    // on to the next test.
    void TearDown() override { ClearVariables(); }

    static void ClearVariables() {
        for (const char* name : VARIABLES)
            unsetenv(name);
    }

    struct Result {
        // Starts as a refusal, and success alone does not mean the device should run: help and
        // version also succeed, with command telling them apart.
        bool ok = false;
        DeviceOptions options;
        PlatCommand command = PlatCommand::Run;
        std::string error;
    };

    // The arguments are taken by copy because the parser wants writable char pointers and the
    // program's name has to go in front.
    static Result Parse(std::vector<std::string> args, std::vector<Variable> environment = {}) {
        // SetUp runs once per test, but one test parses many rows; without this, a variable set
        // for one row would still be there for the next.
        ClearVariables();
        for (const Variable& v : environment)
            setenv(v.name, v.value, 1);
        // Must come before any pointer is taken: inserting moves the strings, and pointers into
        // them would be left dangling.
        args.insert(args.begin(), "zelvane21");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // Ends the list as main's argv ends. The count passed on is taken from args, so this null
        // is not counted.
        argv.push_back(nullptr);
        Result r;
        r.ok = ParseDeviceOptions(static_cast<int>(args.size()), argv.data(), r.options, r.command,
                                  r.error);
        return r;
    }
};

// The later of two options wins, also across the two forms: --dpi=96 followed by --dpi 144 gives
// 144. The limits themselves, 48 and 480 for density, 1 and 8 for zoom, are accepted.
TEST_F(DeviceOptionsTest, OptionsSetTheDeviceInEitherForm) {
    struct Case {
        std::vector<std::string> args;
        int dpi;
        bool landscape;
        // Stays 0 when no zoom is given, a value that --zoom itself refuses, so the two cannot be
        // confused.
        int zoom;
    } cases[] = {
        {{}, 192, false, 0},
        {{"--dpi=96"}, 96, false, 0},
        {{"--dpi", "96"}, 96, false, 0},
        {{"--zoom=3"}, 192, false, 3},
        {{"--zoom", "3"}, 192, false, 3},
        {{"--dpi", "48", "--zoom", "8", "--landscape"}, 48, true, 8},
        {{"--dpi=480", "--zoom=1"}, 480, false, 1},
        {{"--landscape", "--portrait"}, 192, false, 0},
        {{"--portrait", "--landscape"}, 192, true, 0},
        {{"--dpi=96", "--dpi", "144"}, 144, false, 0},
    };
    for (const Case& c : cases) {
        std::string line = ::testing::PrintToString(c.args);
        Result r = Parse(c.args);
        ASSERT_TRUE(r.ok) << line << ": " << r.error;
        EXPECT_EQ(r.command, PlatCommand::Run) << line;
        EXPECT_EQ(r.options.dpi, c.dpi) << line;
        EXPECT_EQ(r.options.landscape, c.landscape) << line;
        EXPECT_EQ(r.options.zoom, c.zoom) << line;
        EXPECT_FALSE(r.options.square) << line;
    }
}

// An option at the end of the line lacks a value, while --dpi= has one that is empty and therefore
// bad. A number must be read to its end, so 96x fails, and twenty nines, too large for 64 bits,
// must be refused and not wrap into the range. An orientation variable that is set but empty
// counts as a bad value, not as unset.
TEST_F(DeviceOptionsTest, UnknownMissingAndBadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::vector<Variable> environment;
        const char* error;
    } cases[] = {
        {{"--dpi"}, {}, "--dpi needs a value"},
        {{"--landscape", "--zoom"}, {}, "--zoom needs a value"},
        {{"--dpi="}, {}, "--dpi must be a density from 48 to 480"},
        {{"--dpi", "47"}, {}, "--dpi must be a density from 48 to 480"},
        {{"--dpi=481"}, {}, "--dpi must be a density from 48 to 480"},
        {{"--dpi", "96x"}, {}, "--dpi must be a density from 48 to 480"},
        {{"--dpi", "99999999999999999999"}, {}, "--dpi must be a density from 48 to 480"},
        // The next argument is the value, even when it looks like an option.
        {{"--dpi", "--zoom=2"}, {}, "--dpi must be a density from 48 to 480"},
        {{"--zoom", "0"}, {}, "--zoom must be a whole number from 1 to 8"},
        {{"--zoom=9"}, {}, "--zoom must be a whole number from 1 to 8"},
        {{"--square"}, {}, "unknown option --square"},
        {{"--dpi96"}, {}, "unknown option --dpi96"},
        {{"-d"}, {}, "unknown option -d"},
        {{"96"}, {}, "unknown option 96"},
        {{},
         {{"ZELVANE_ORIENTATION", "square"}},
         "ZELVANE_ORIENTATION must be portrait or landscape"},
        {{}, {{"ZELVANE_ORIENTATION", ""}}, "ZELVANE_ORIENTATION must be portrait or landscape"},
        {{}, {{"ZELVANE_DPI", "12"}}, "ZELVANE_DPI must be a density from 48 to 480"},
        {{}, {{"ZELVANE_ZOOM", "two"}}, "ZELVANE_ZOOM must be a whole number from 1 to 8"},
        // An option's error is told before the environment's.
        {{"--zoom=0"}, {{"ZELVANE_DPI", "12"}}, "--zoom must be a whole number from 1 to 8"},
    };
    for (const Case& c : cases) {
        std::string line = ::testing::PrintToString(c.args);
        Result r = Parse(c.args, c.environment);
        // Only the refusal and its text are checked; what the options hold after a failed parse is
        // left open.
        EXPECT_FALSE(r.ok) << line;
        EXPECT_EQ(r.error, c.error) << line;
    }
}

TEST_F(DeviceOptionsTest, TheEnvironmentFillsWhatTheOptionsLeaveUnsaid) {
    const std::vector<Variable> environment = {
        {"ZELVANE_DPI", "96"}, {"ZELVANE_ORIENTATION", "landscape"}, {"ZELVANE_ZOOM", "2"}};
    Result fromEnvironment = Parse({}, environment);
    ASSERT_TRUE(fromEnvironment.ok) << fromEnvironment.error;
    EXPECT_EQ(fromEnvironment.options.dpi, 96);
    EXPECT_TRUE(fromEnvironment.options.landscape);
    EXPECT_EQ(fromEnvironment.options.zoom, 2);

    // Each option differs from its variable, so a mix-up shows. Portrait is the telling one: it
    // equals the default, so a parser that looked only at the value would take it for unsaid and
    // let the variable's landscape through.
    Result overridden = Parse({"--dpi", "144", "--portrait", "--zoom=4"}, environment);
    ASSERT_TRUE(overridden.ok) << overridden.error;
    EXPECT_EQ(overridden.options.dpi, 144);
    EXPECT_FALSE(overridden.options.landscape);
    EXPECT_EQ(overridden.options.zoom, 4);

    Result portrait = Parse({}, {{"ZELVANE_ORIENTATION", "portrait"}});
    ASSERT_TRUE(portrait.ok) << portrait.error;
    // Portrait is also the default, so what this case adds is that the word is accepted from the
    // environment.
    EXPECT_FALSE(portrait.options.landscape);
}

// Reading goes from left to right and stops at the first help or version: --bogus after --help is
// never looked at, and --version --help gives the version.
TEST_F(DeviceOptionsTest, HelpAndVersionEndTheReadingWhereTheyStand) {
    struct Case {
        std::vector<std::string> args;
        PlatCommand command;
    } cases[] = {
        {{"-h"}, PlatCommand::Help},
        {{"--help"}, PlatCommand::Help},
        {{"-V"}, PlatCommand::Version},
        {{"--version"}, PlatCommand::Version},
        {{"--dpi", "96", "--help", "--bogus"}, PlatCommand::Help},
        {{"--version", "--help"}, PlatCommand::Version},
        {{"--zoom", "2", "-V"}, PlatCommand::Version},
    };
    // A broken environment does not stand in the way of help or the version.
    const std::vector<Variable> broken = {{"ZELVANE_DPI", "0"}, {"ZELVANE_ORIENTATION", "square"}};
    for (const Case& c : cases) {
        std::string line = ::testing::PrintToString(c.args);
        Result r = Parse(c.args, broken);
        ASSERT_TRUE(r.ok) << line << ": " << r.error;
        EXPECT_EQ(r.command, c.command) << line;
    }

    // What comes before them is still read, and still refused when wrong.
    Result late = Parse({"--bogus", "--help"});
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.error, "unknown option --bogus");
}

TEST_F(DeviceOptionsTest, AProgramThatOnlyRunsTheDeviceTakesNoHelpOrVersion) {
    // Copied into a string of its own because the elements of the braced list are const and the
    // parser needs writable text.
    for (std::string arg : {"-h", "--help", "-V", "--version"}) {
        std::vector<char*> argv = {const_cast<char*>("smoke"), arg.data(), nullptr};
        DeviceOptions options;
        std::string error;
        // This form has no command to hand back, so accepting --help would look to the caller like
        // leave to run the device. The count of 2 leaves out the closing null.
        EXPECT_FALSE(ParseDeviceOptions(2, argv.data(), options, error)) << arg;
        EXPECT_EQ(error, "unknown option " + arg);
    }
}

} // namespace

// Printing: the bytes a device and a command get, the ports, and the retry question.
#include "mailtools/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(Printing, ADeviceGetsCodePage437BetweenTwoLineBreaks) {
    EXPECT_EQ(PrinterDeviceBytes("ab\r\nc"), "\r\nab\r\nc\r\n");
    EXPECT_EQ(PrinterDeviceBytes(""), "\r\n\r\n");
    // Umlauts in code page 437, control codes unchanged, the rest replaced.
    EXPECT_EQ(PrinterDeviceBytes("Grüße\x0C „5 €“ 👍"),
              "\r\nGr\x81\xE1"
              "e\x0C \"5 EUR\" ?\r\n");
}

TEST(Printing, ACommandGetsUtf8WithLineFeeds) {
    EXPECT_EQ(PrinterCommandBytes("ab\r\nc"), "ab\nc\n");
    EXPECT_EQ(PrinterCommandBytes("Grüße „5 €“\r\n"), "Grüße „5 €“\n");
    EXPECT_EQ(PrinterCommandBytes(""), "\n");
    // An escaped byte goes out as the byte it was.
    EXPECT_EQ(PrinterCommandBytes("a\xED\xB3\xBF"), "a\xFF\n");
}

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-print-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        ::unsetenv("TAVIO_LPT1");
        ::unsetenv("TAVIO_LPT2");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ::unsetenv("TAVIO_LPT1");
        ::unsetenv("TAVIO_LPT2");
    }
    std::string Read(const std::string& name) {
        std::ifstream f(dir + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Counts the questions and answers them as listed (true: try again), then no.
    std::function<bool()> Answers(std::vector<bool> answers) {
        return [this, answers]() mutable {
            ++asked;
            if (answers.empty()) return false;
            bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
    }
    std::string dir;
    int asked = 0;
};

TEST_F(PrintJobTest, PortsFollowTheEnvironment) {
    ::setenv("TAVIO_LPT1", (dir + "druck.txt").c_str(), 1);
    ::setenv("TAVIO_LPT2", "|lp -d zwei", 1);
    TPrinterTarget one = PrinterTarget(0), two = PrinterTarget(1);
    EXPECT_FALSE(one.Command);
    EXPECT_EQ(one.Name, dir + "druck.txt");
    EXPECT_TRUE(one.MayCreate);
    EXPECT_TRUE(two.Command);
    EXPECT_EQ(two.Name, "lp -d zwei");
    ::unsetenv("TAVIO_LPT2");
    EXPECT_EQ(PrinterTarget(1).Name, "/dev/lp1");
    EXPECT_FALSE(PrinterTarget(1).MayCreate);
}

TEST_F(PrintJobTest, AFileGetsTheBytesAppended) {
    TPrinterTarget file{false, dir + "druck.txt", true};
    EXPECT_EQ(PrintText("ab\r\nc", file, Answers({})), TPrintResult::Printed);
    EXPECT_EQ(PrintText("ä €", file, Answers({})), TPrintResult::Printed);
    EXPECT_EQ(Read("druck.txt"), "ab\nc\nä €\n");
    EXPECT_EQ(asked, 0);
}

TEST_F(PrintJobTest, ACommandGetsTheTextOnItsInput) {
    TPrinterTarget command{true, "cat > '" + dir + "aus.txt'", false};
    EXPECT_EQ(PrintText("Grüße\r\nZeile 2", command, Answers({})), TPrintResult::Printed);
    EXPECT_EQ(Read("aus.txt"),
              "Gr\xC3\xBC\xC3\x9F"
              "e\nZeile 2\n");
    EXPECT_EQ(asked, 0);
}

TEST_F(PrintJobTest, ANotReadyPrinterIsAskedAgainUntilTheUserGivesUp) {
    const TPrinterTarget notReady[] = {
        {false, dir + "kein/ordner.txt", true},  // cannot be opened
        {false, dir + "fehlt", false},           // a device that is not there
        {true, "exit 3", false},                 // a command that fails
        {true, dir + "kein-programm", false},    // a command that cannot start
    };
    for (const TPrinterTarget& target : notReady) {
        asked = 0;
        EXPECT_EQ(PrintText("x", target, Answers({true, true})), TPrintResult::Cancelled)
            << target.Name;
        EXPECT_EQ(asked, 3) << target.Name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "fehlt"));
}

TEST_F(PrintJobTest, APrinterThatBecomesReadyGetsTheWholeText) {
    const std::string flag = dir + "bereit";
    TPrinterTarget command{true, "test -e '" + flag + "' && cat > '" + dir + "aus.txt'", false};
    auto retry = [&] {
        ++asked;
        std::ofstream(flag) << "";
        return true;
    };
    EXPECT_EQ(PrintText("abc", command, retry), TPrintResult::Printed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read("aus.txt"), "abc\n");
}

TEST_F(PrintJobTest, ACommandThatStopsReadingEndsTheJobWithoutEndingTheProgram) {
    std::string big(4 << 20, 'x');
    TPrinterTarget command{true, "exec 0<&-; exit 0", false};
    EXPECT_EQ(PrintText(big, command, Answers({})), TPrintResult::Printed);
    TPrinterTarget failing{true, "exec 0<&-; exit 1", false};
    EXPECT_EQ(PrintText(big, failing, Answers({})), TPrintResult::Cancelled);
}

}  // namespace

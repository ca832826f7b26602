// Mailboxes read from and written into mail header fields.
#include "mailtools/mailbox.h"

#include <gtest/gtest.h>

namespace {

// Strips spaces only, no tabs; it gives the form in which name and address are expected back after
// writing.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

TEST(Mailbox, ReadsTheFirstMailboxOfAField) {
    // A comma ends the mailbox in "a@b, c@d", but stays in the name in "Schäfer, Anna <...>",
    // where no address stands before it. Quotes are removed and a backslash inside them yields the
    // next character. Runs of spaces and tabs shrink to one space, and spaces inside the angle
    // brackets go. A comment in parentheses becomes the name only if there is no other, and nested
    // parentheses stay in it.
    const struct {
        const char* text;
        const char* name;
        const char* address;
    } cases[] = {
        {" Anna Schäfer <anna@example.org>", "Anna Schäfer", "anna@example.org"},
        {" \"Schäfer, Anna\" <anna@example.org>", "Schäfer, Anna", "anna@example.org"},
        {" Schäfer, Anna <anna@example.org>", "Schäfer, Anna", "anna@example.org"},
        {" \"Anna \\\"Kasse\\\" Schäfer\" <a@b>", "Anna \"Kasse\" Schäfer", "a@b"},
        {" \"C:\\\\Pfad\" <a@b>", "C:\\Pfad", "a@b"},
        {" Anna \"die Kasse\" Schäfer <a@b>", "Anna die Kasse Schäfer", "a@b"},
        {" Anna   Schäfer\t< a@b >", "Anna Schäfer", "a@b"},
        {" anna@example.org (Anna Schäfer)", "Anna Schäfer", "anna@example.org"},
        {" a@b (Anna (Kasse) Schäfer)", "Anna (Kasse) Schäfer", "a@b"},
        {" <anna@example.org>", "", "anna@example.org"},
        {" Anna (Kasse) <a@b>", "Anna", "a@b"},
        {" a@b, c@d", "", "a@b"},
        {" Anna <a@b>, Bert <c@d>", "Anna", "a@b"},
        {" Anna Schäfer", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TMailbox box = ParseMailbox(c.text);
        EXPECT_EQ(box.Name, c.name) << "«" << c.text << "»";
        EXPECT_EQ(box.Address, c.address) << "«" << c.text << "»";
    }
}

TEST(Mailbox, WritesTheNameQuotedWhereItMustBe) {
    // Comma, period, parentheses, colon, quote and backslash force quotes around the name;
    // apostrophe, hyphen and umlauts do not. Inside the quotes, a quote or backslash gets a
    // backslash in front. An empty name leaves the bare address without angle brackets.
    const struct {
        const char* name;
        const char* address;
        const char* mailbox;
    } cases[] = {
        {"Anna Schäfer", "anna@example.org", "Anna Schäfer <anna@example.org>"},
        {"O'Neil-Müller", "a@b", "O'Neil-Müller <a@b>"},
        {"Schäfer, Anna", "a@b", "\"Schäfer, Anna\" <a@b>"},
        {"A. Schäfer", "a@b", "\"A. Schäfer\" <a@b>"},
        {"Anna (Kasse)", "a@b", "\"Anna (Kasse)\" <a@b>"},
        {"Kasse: Anna", "a@b", "\"Kasse: Anna\" <a@b>"},
        {"Anna \"Kasse\" Schäfer", "a@b", "\"Anna \\\"Kasse\\\" Schäfer\" <a@b>"},
        {"C:\\Pfad", "a@b", "\"C:\\\\Pfad\" <a@b>"},
        {"  Anna  ", " a@b ", "Anna <a@b>"},
        {"", "a@b", "a@b"},
    };
    for (const auto& c : cases) {
        const std::string mailbox = FormatMailbox(c.name, c.address);
        EXPECT_EQ(mailbox, c.mailbox) << c.name;
        // What is written reads back as it was meant.
        const TMailbox back = ParseMailbox(mailbox);
        // FormatMailbox drops the outer spaces, so "  Anna  " comes back as "Anna" and the input
        // has to be trimmed before comparing.
        EXPECT_EQ(back.Address, Trimmed(c.address)) << c.name;
        EXPECT_EQ(back.Name, Trimmed(c.name)) << c.name;
    }
}

}  // namespace

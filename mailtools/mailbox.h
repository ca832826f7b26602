// Mailboxes as mail header fields write them: «Name <address>», «address (Name)», a bare
// address, the name quoted where it holds characters a plain name may not.
#pragma once

#include <string>
#include <string_view>

struct TMailbox {
    std::string Name;
    std::string Address;
};

// The first mailbox of a field's text (after "From:"): the name from its words or quoted string
// (without quotes and escapes, blanks shrunk to one), else from its comment; the address from
// the angle brackets, else the text outside the comment when it is one word. Text that names no
// address gives two empty fields.
[[nodiscard]] TMailbox ParseMailbox(std::string_view text);

// «Name <address>», the name in double quotes (with \ before " and \) when it holds a special
// character, such as «"Schäfer, Anna" <a@b>»; the address alone without a name.
[[nodiscard]] std::string FormatMailbox(std::string_view name, std::string_view address);

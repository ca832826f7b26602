// The header lines a message may begin with.
#pragma once

#include <cstdint>

class TTextEditor;

// Where the message proper begins: behind the leading lines that begin with 0x01, and behind a
// mail header block that follows them ("Name: value" field lines and their indented
// continuations, ended by an empty line, which belongs to the block). A block not ended by an
// empty line, or holding a line that is neither, is no header block. 0 when the text begins
// with neither.
[[nodiscard]] uint32_t HeaderEnd(const TTextEditor& editor);

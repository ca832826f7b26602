// An input line for a number: its data is one 16-bit value instead of a short string.
#pragma once

#include "tv/inputline.h"

class TNumInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    size_t DataSize() override { return sizeof(uint16_t); }
    // The text read as a decimal number; its low 16 bits (an empty text gives 0).
    void GetData(void* rec) override;
    // The value as decimal text, without leading spaces or zeros.
    void SetData(const void* rec) override;
};

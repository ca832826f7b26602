// Shows one help topic: paragraphs wrapped to the view's width, cross references in their own
// colour with one of them selected. Tab and Shift+Tab select the next and previous reference,
// Enter or a click follows it; the cursor keys scroll. Every jump to another topic puts the one
// left onto a history of the last eleven, from which PreviousTopic goes back.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "tv/helpfile.h"
#include "tv/scrollbar.h"
#include "tv/view.h"

class THelpViewer : public TView {
public:
    // file must outlive the viewer.
    THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, const THelpFile& file,
                uint16_t context);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    const TPalette& GetPalette() const override;

    // Jumps to the topic of context: the topic shown goes onto the history, the new one is shown
    // from its first line with its first reference selected.
    void SwitchToTopic(uint16_t context);
    void ShowIndex() { SwitchToTopic(0); }
    // Jumps back to the last topic of the history, if there is one.
    void PreviousTopic();

    uint16_t Context() const { return context_; }
    const std::deque<uint16_t>& History() const { return history_; }
    const THelpTopic& Topic() const { return topic_; }
    // The selected reference (an index into Topic().CrossRefs), -1 when the topic has none.
    int Selected() const { return selected_; }
    int TopLine() const { return topLine_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The text of laid-out line i (code page 437), empty outside.
    std::string LineText(int i) const;

    static constexpr size_t kHistorySize = 11;

private:
    struct TLine {
        uint16_t Paragraph;
        uint16_t Start;
        uint16_t Length;
    };
    // A piece of a reference on one line (a reference may be wrapped over several).
    struct TRefPiece {
        int Ref;
        int Column;
        int Length;
    };

    void Show(uint16_t context);
    void Layout();
    void WrapParagraph(int paragraph, int width);
    void UpdateScrollBar();
    void ScrollTo(int line);
    void Select(int ref);
    // The first line on which ref stands.
    int RefLine(int ref) const;
    // The reference under a local point, or -1.
    int RefAt(TPoint local) const;
    void Follow(int ref);

    const THelpFile& file_;
    TScrollBar* vScrollBar_;
    uint16_t context_ = 0;
    THelpTopic topic_;
    std::deque<uint16_t> history_;
    std::vector<TLine> lines_;
    std::vector<std::vector<TRefPiece>> pieces_;  // per line
    int selected_ = -1;
    int topLine_ = 0;
};

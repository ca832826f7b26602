// A view made of views: owns its children, keeps their z-order and focus, and routes events.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tv/view.h"

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Takes ownership and puts the view in front of all others. Returns the view.
    TView* Insert(std::unique_ptr<TView> view);
    // Takes ownership and puts the view directly behind target (nullptr: at the back).
    TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
    // Takes the view out of the group and hands it back to the caller.
    std::unique_ptr<TView> Remove(TView* view);
    // Removes and destroys a child.
    void Destroy(TView* view);

    // Children from back to front.
    const std::vector<TView*>& Children() const { return children_; }
    TView* First() const { return children_.empty() ? nullptr : children_.back(); }
    void ForEach(const std::function<void(TView*)>& action);
    // The front-most child for which test holds.
    TView* FirstThat(const std::function<bool(TView*)>& test);
    int IndexOf(const TView* view) const;

    void Draw() override;
    void Redraw();
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t state, bool enable) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // Runs view modally inside this group; inserts it for the time it runs if it has no owner.
    uint16_t ExecView(TView* view);

    void SetCurrent(TView* view, bool normalSelect);
    // Makes the front-most visible selectable child the current one.
    virtual void ResetCurrent();
    // Focuses the next (or previous) selectable child; returns false if none accepted.
    bool FocusNext(bool forwards);

    size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    TView* Current = nullptr;
    TPhase Phase = TPhase::Focused;
    uint16_t EndState = 0;

protected:
    // Passes a span of cells of child's row y on towards the screen, leaving out what children in
    // front of it cover and dimming what their shadows fall on.
    void WriteChildCells(const TView* child, int x, int y, int count, const TCell* cells,
                         bool shadowed);
    bool ChildCellVisible(const TView* child, int x, int y) const;
    virtual void WriteToScreen(int x, int y, int count, const TCell* cells, bool shadowed);

private:
    void DoHandle(TView* view, TEvent& event);
    TView* FindNext(bool forwards) const;
    void Spans(size_t inFront, int x, int y, int count, const TCell* cells, bool shadowed);

    std::vector<TView*> children_;  // owned; index 0 is at the back
    friend class TView;
};

/*
 * Manages a set of child views kept in one vector from back to front. Events travel down:
 * HandleEvent picks the children and DoHandle filters what each may see. Cells travel up: a
 * child's output enters WriteChildCells, Spans takes out what siblings in front cover, and the
 * rest goes to the owner until a group without one calls WriteToScreen. Current is the child that
 * gets keys and commands, and it has the focus only while the group itself has it. Several loops
 * run over a copy of the vector, because the calls they make may change it.
 */
#include "tv/group.h"

#include <algorithm>

#include "tv/program.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    // A group has to receive every kind of event in order to pass it on.
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Current and each child's Owner are cleared before the delete, so a child's destructor finds
    // no way back into a group that is being torn down.
    Current = nullptr;
    while (!children_.empty()) {
        TView* v = children_.back();
        children_.pop_back();
        v->Owner = nullptr;
        delete v;
    }
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
    return InsertBefore(std::move(view), nullptr);
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> owned, TView* target) {
    TView* view = owned.release();
    if (!view) return nullptr;
    // In a group 80 wide, a view 30 wide starts at column 25.
    if (view->Options & ofCenterX) view->Origin.x = (Size.x - view->Size.x) / 2;
    if (view->Options & ofCenterY) view->Origin.y = (Size.y - view->Size.y) / 2;
    bool visible = view->GetState(sfVisible);
    // The bit is cleared directly while the view has no place yet; the SetState call further down
    // then shows it once owner and position are set.
    view->State &= static_cast<uint16_t>(~sfVisible);
    view->Owner = this;
    // Taking target's index puts the view directly behind it. With no target, or one that is not a
    // child here, the view goes to the end of the vector, in front of all others.
    int at = target ? IndexOf(target) : -1;
    if (at < 0)
        children_.push_back(view);
    else
        children_.insert(children_.begin() + at, view);
    if (GetState(sfActive)) view->SetState(sfActive, true);
    if (visible) view->SetState(sfVisible, true);
    return view;
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
    int i = IndexOf(view);
    if (i < 0) return nullptr;
    bool visible = view->GetState(sfVisible);
    // Hidden while it is still a child, so that Owner and its place in the order are valid during
    // the call.
    if (visible) view->Hide();
    if (Current == view) SetCurrent(nullptr, true);
    // Looked up again, since hiding the view and changing Current may have altered the order.
    i = IndexOf(view);
    children_.erase(children_.begin() + i);
    view->Owner = nullptr;
    // Sets the bit back without a SetState call, so the view comes up visible if it is inserted
    // again.
    if (visible) view->State |= sfVisible;
    return std::unique_ptr<TView>(view);
}

// A view that is not a child here is not deleted: Remove gives back an empty pointer.
void TGroup::Destroy(TView* view) { Remove(view).reset(); }

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    // A copy, so that an action may reorder or remove children.
    std::vector<TView*> copy = children_;
    // Goes from front to back. The check compares pointers only, so a child destroyed by an
    // earlier action is skipped without being touched.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (IndexOf(*it) >= 0) action(*it);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
    // Walks the live vector, so test must not add, remove or reorder children.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (test(*it)) return *it;
    return nullptr;
}

int TGroup::IndexOf(const TView* view) const {
    auto it = std::find(children_.begin(), children_.end(), view);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void TGroup::Draw() {
    std::vector<TView*> copy = children_;
    for (TView* v : copy)
        if (v->GetState(sfVisible)) v->DrawView();
}

void TGroup::Redraw() { DrawView(); }

void TGroup::DoHandle(TView* view, TEvent& event) {
    // A child that clears the event ends its delivery: the remaining calls return here.
    if (!view || event.What == evNothing) return;
    // Disabled views still get broadcasts.
    if (view->GetState(sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
    if (Phase == TPhase::PreProcess && !(view->Options & ofPreProcess)) return;
    if (Phase == TPhase::PostProcess && !(view->Options & ofPostProcess)) return;
    if (event.What & view->EventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What & (evKeyboard | evCommand)) {
        // Keys and commands make three rounds: children with ofPreProcess, then Current, then
        // those with ofPostProcess. A Current that also has one of these options sees an uncleared
        // event more than once.
        Phase = TPhase::PreProcess;
        ForEach([&](TView* v) { DoHandle(v, event); });
        Phase = TPhase::Focused;
        DoHandle(Current, event);
        Phase = TPhase::PostProcess;
        ForEach([&](TView* v) { DoHandle(v, event); });
        Phase = TPhase::Focused;
    } else {
        Phase = TPhase::Focused;
        if (event.What & evMouse) {
            // A mouse event goes only to the front-most child under it, even if that child ignores
            // it.
            TView* hit = FirstThat([&](TView* v) { return v->ContainsMouse(event); });
            DoHandle(hit, event);
        } else {
            ForEach([&](TView* v) { DoHandle(v, event); });
        }
    }
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Must be computed before Size is overwritten. Growing from 40 by 10 to 50 by 12 gives (10,
    // 2); a mere move gives (0, 0) and leaves the children alone, as their origins are relative to
    // the group.
    TPoint delta = (bounds.b - bounds.a) - Size;
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
    if (delta.x != 0 || delta.y != 0) {
        std::vector<TView*> copy = children_;
        for (TView* v : copy) {
            TRect r;
            // CalcBounds works from the owner's new size and the change.
            v->CalcBounds(r, delta);
            v->ChangeBounds(r);
        }
    }
    DrawView();
}

void TGroup::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Active and dragging reach every child, focus only Current; other states stay with the group.
    if (state & (sfActive | sfDragging)) {
        std::vector<TView*> copy = children_;
        for (TView* v : copy) v->SetState(state, enable);
    }
    if ((state & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

bool TGroup::Valid(uint16_t command) {
    // Giving up the focus concerns only the current child; for other commands a single refusal is
    // enough to fail.
    if (command == cmReleasedFocus) {
        if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
        return true;
    }
    std::vector<TView*> copy = children_;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (IndexOf(*it) >= 0 && !(*it)->Valid(command)) return false;
    return true;
}

uint16_t TGroup::GetHelpCtx() {
    uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

uint16_t TGroup::Execute() {
    TProgram* app = TProgram::Application;
    do {
        // Reset on each round, or a command refused by Valid would end the inner loop again after
        // the next event.
        EndState = 0;
        do {
            TEvent e;
            GetEvent(e);
            // Leaves without asking Valid, so no child can hold up the end of the program.
            if (app && app->Aborting()) return EndState = cmCancel;
            HandleEvent(e);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

void TGroup::EndModal(uint16_t command) {
    if (GetState(sfModal))
        EndState = command;
    else
        TView::EndModal(command);
}

uint16_t TGroup::ExecView(TView* view) {
    if (!view) return cmCancel;
    uint16_t saveOptions = view->Options;
    TGroup* saveOwner = view->Owner;
    TView* saveCurrent = Current;
    // While it runs, the view is passed over by FindNext and ResetCurrent.
    view->Options &= static_cast<uint16_t>(~ofSelectable);
    view->SetState(sfModal, true);
    if (!saveOwner) InsertBefore(std::unique_ptr<TView>(view), nullptr);
    // The modal view gets the focus but the previous current view keeps its selection.
    TView* saveFocus = Current;
    if (saveFocus && GetState(sfFocused)) saveFocus->SetState(sfFocused, false);
    Current = view;
    if (GetState(sfFocused)) view->SetState(sfFocused, true);
    uint16_t result = view->Execute();
    if (GetState(sfFocused)) view->SetState(sfFocused, false);
    // A view that came without an owner goes back to the caller undeleted; release keeps the
    // unique_ptr from destroying it.
    if (!saveOwner) Remove(view).release();
    Current = saveCurrent;
    // The former current view may have been removed during the modal run.
    if (Current && IndexOf(Current) < 0) Current = nullptr;
    if (Current && GetState(sfFocused)) Current->SetState(sfFocused, true);
    view->SetState(sfModal, false);
    view->Options = saveOptions;
    return result;
}

void TGroup::SetCurrent(TView* view, bool normalSelect) {
    if (Current == view) return;
    if (Current) {
        if (GetState(sfFocused)) Current->SetState(sfFocused, false);
        // Without normalSelect the old view keeps sfSelected although it is no longer Current.
        if (normalSelect) Current->SetState(sfSelected, false);
    }
    Current = view;
    if (view) {
        view->SetState(sfSelected, true);
        if (GetState(sfFocused)) view->SetState(sfFocused, true);
    }
}

void TGroup::ResetCurrent() {
    TView* p = FirstThat([](TView* v) {
        return v->GetState(sfVisible) && (v->Options & ofSelectable) && !v->GetState(sfDisabled);
    });
    SetCurrent(p, true);
}

TView* TGroup::FindNext(bool forwards) const {
    int n = static_cast<int>(children_.size());
    if (n == 0) return nullptr;
    // With no current child the search begins just outside the vector, so the first one tried is
    // index 0 forwards or n - 1 backwards.
    int start = Current ? IndexOf(Current) : (forwards ? -1 : n);
    for (int k = 1; k <= n; ++k) {
        int i = forwards ? start + k : start - k;
        // Wraps both ways: with 4 children, 4 becomes 0 and -1 becomes 3.
        i = ((i % n) + n) % n;
        TView* v = children_[i];
        if (v == Current) break;
        if (v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable))
            return v;
    }
    return nullptr;
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    // Having nowhere to go counts as success; false comes only from a child that declines the
    // focus.
    return p ? p->Focus() : true;
}

size_t TGroup::DataSize() {
    size_t n = 0;
    for (TView* v : children_) n += v->DataSize();
    return n;
}

void TGroup::GetData(void* rec) {
    auto* p = static_cast<unsigned char*>(rec);
    // The record is the children's data end to end, from back to front. SetData steps through it
    // in the same way, so a changed child order changes the layout.
    for (TView* v : children_) {
        v->GetData(p);
        p += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    auto* p = static_cast<const unsigned char*>(rec);
    for (TView* v : children_) {
        v->SetData(p);
        p += v->DataSize();
    }
}

void TGroup::WriteChildCells(const TView* child, int x, int y, int count, const TCell* cells,
                             bool shadowed) {
    if (!GetState(sfVisible) || y < 0 || y >= Size.y) return;
    if (x < 0) {
        // Drops the cells left of the group: x -3 with count 10 becomes x 0 with count 7, starting
        // at the fourth cell.
        cells -= x;
        count += x;
        x = 0;
    }
    if (x + count > Size.x) count = Size.x - x;
    if (count <= 0) return;
    int i = IndexOf(child);
    if (i < 0) return;
    Spans(static_cast<size_t>(i) + 1, x, y, count, cells, shadowed);
}

// Walks the children in front of the writing one; each either covers part of the span, casts
// its shadow on part of it, or misses it. What stays goes on to this group's owner.
void TGroup::Spans(size_t k, int x, int y, int count, const TCell* cells, bool shadowed) {
    for (; k < children_.size(); ++k) {
        const TView* s = children_[k];
        if (!s->GetState(sfVisible)) continue;
        TRect r = s->GetBounds();
        int x1 = x + count;
        if (y >= r.a.y && y < r.b.y && x < r.b.x && x1 > r.a.x) {
            // The parts beside the view may still lie under its shadow: look at it again.
            if (x < r.a.x) Spans(k, x, y, r.a.x - x, cells, shadowed);
            // The cell pointer moves by as much as x. For a span over columns 0 to 19 and a view
            // over 5 to 9, the pieces 0 to 4 and 10 to 19 go on and the middle is dropped.
            if (x1 > r.b.x) Spans(k, r.b.x, y, x1 - r.b.x, cells + (r.b.x - x), shadowed);
            return;
        }
        if (s->GetState(sfShadow)) {
            int s0 = 0, s1 = 0;
            // The shadow is two columns wide at the right, from the second row down, and one row
            // high below, shifted right by two. A view over columns 5 to 14 and rows 2 to 5 shades
            // columns 15 and 16 on rows 3 to 5, and columns 7 to 16 on row 6.
            if (y > r.a.y && y < r.b.y) {
                s0 = r.b.x;
                s1 = r.b.x + 2;
            } else if (y == r.b.y) {
                s0 = r.a.x + 2;
                s1 = r.b.x + 2;
            }
            if (s1 > s0 && x < s1 && x1 > s0) {
                int m0 = std::max(x, s0), m1 = std::min(x1, s1);
                if (x < m0) Spans(k + 1, x, y, m0 - x, cells, shadowed);
                // Once set, the flag stays set for this piece, so overlapping shadows count as
                // one.
                Spans(k + 1, m0, y, m1 - m0, cells + (m0 - x), true);
                if (x1 > m1) Spans(k + 1, m1, y, x1 - m1, cells + (m1 - x), shadowed);
                return;
            }
        }
    }
    if (Owner)
        Owner->WriteChildCells(this, x + Origin.x, y + Origin.y, count, cells, shadowed);
    else
        WriteToScreen(x, y, count, cells, shadowed);
}

bool TGroup::ChildCellVisible(const TView* child, int x, int y) const {
    if (!GetState(sfVisible) || x < 0 || y < 0 || x >= Size.x || y >= Size.y) return false;
    int i = IndexOf(child);
    if (i < 0) return false;
    for (size_t k = static_cast<size_t>(i) + 1; k < children_.size(); ++k) {
        const TView* s = children_[k];
        // Shadows are ignored here: a dimmed cell is still visible.
        if (s->GetState(sfVisible) && s->GetBounds().Contains({x, y})) return false;
    }
    if (Owner) return Owner->ChildCellVisible(this, x + Origin.x, y + Origin.y);
    // A chain of owners that does not end in the program is not on the screen.
    return dynamic_cast<const TProgram*>(this) != nullptr;
}

// Output of a group with no owner ends here unless a derived class overrides this.
void TGroup::WriteToScreen(int, int, int, const TCell*, bool) {}

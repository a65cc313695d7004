// "SAVE CHANGES" of the category lists (desktop page and phone tab alike).
#pragma once

class QWidget;

namespace kv {

// Starts GeneralHelper's position save without waiting for it ("Changes Saved" shows over
// context at its end) and clears the reorder flag at once, so the button is gone at the next
// redraw.
void saveChangesButton(QWidget* context);

} // namespace kv

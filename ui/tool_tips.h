// ToolTips: the tips that show over a form's controls while the pointer rests on them.
#pragma once

#include "ui/element.h"

#include <string>

namespace OrvoUtility {

// One tooltip window for the controls of one form, made with the object and gone with it (or
// with the form's window, which owns it). Each control's tip names it in words.
class ToolTips {
  public:
    // The form's window must exist.
    explicit ToolTips(GUIElement& form);
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Gives a control of the form its tip; false when the control has no window yet or the tip
    // could not be added.
    bool Add(GUIElement& control, const std::string& tip);
    // A new tip for a control given one with Add.
    void SetTip(GUIElement& control, const std::string& tip);
    // The tip of a control, as the tooltip window holds it; empty when it has none.
    std::string TipOf(GUIElement& control) const;

    HWND handle = nullptr; // owned

  private:
    HWND owner;
};

} // namespace OrvoUtility

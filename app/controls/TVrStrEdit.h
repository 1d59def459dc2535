#pragma once

#include <QLineEdit>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A borderless single-line edit: bold lime text on black, holding one line of printable text
// (line breaks and tabs become blanks, other control characters are dropped). Typing stops at
// the limit, and characters without an 8-bit form are refused; a longer text set from code
// stays whole, and shows from its first character.
// Raises OnChange on every change of its text.
class TVrStrEdit : public QLineEdit {
public:
    TVrStrEdit(int maxLength, QWidget* parent);

    QString Text() const { return text(); }
    // Raises OnChange only when the text really changes.
    void SetText(const QString& text);
    // Shows a text read from the store, raising no change event: it holds nothing new to store.
    void Load(const QString& text);
    int MaxLength() const { return maxLength_; }

    TNotifyEvent OnChange;

private:
    int maxLength_;
    // The length of the text before the change being validated.
    qsizetype acceptedLength_ = 0;
};

}  // namespace tarvix

#pragma once

#include <QPlainTextEdit>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A plain multi-line text editor, lime on black as the panel's edits, with each line's number
// painted in a margin at its left. Lines are never wrapped, so that a number is a line of the
// text and an error "line 7" is the seventh row.
// Raises OnChange on every change of its text.
class TLineNumberEdit : public QPlainTextEdit {
public:
    explicit TLineNumberEdit(QWidget* parent);

    QString Text() const { return toPlainText(); }
    // Replaces the whole text; raises OnChange when it differs.
    void SetText(const QString& text);

    // The margin's width for a text of `lines` lines: room for the widest number and a gap on
    // each side.
    int MarginWidthFor(int lines) const;
    int MarginWidth() const;

    TNotifyEvent OnChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Margin;
    friend class Margin;

    void FitMargin();
    void PaintMargin(QPaintEvent* event);

    Margin* margin_ = nullptr;
    bool settingText_ = false;
};

}  // namespace tarvix

#include "TVrStrEdit.h"

#include <QSignalBlocker>
#include <QValidator>

#include "ErrorBoxes.h"
#include "Palette.h"
#include "Text8.h"

namespace tarvix {
namespace {

// Refuses input that would make the text longer than the limit, or that has a character
// without an 8-bit form. Shortening an over-long text set from code stays possible.
class TypingLimit final : public QValidator {
public:
    TypingLimit(int maxLength, const QLineEdit* edit)
        : QValidator(nullptr), maxLength_(maxLength), edit_(edit) {}

    State validate(QString& input, int& /*position*/) const override {
        if (!FitsText8(input)) return Invalid;
        if (input.size() > maxLength_ && input.size() > edit_->text().size()) return Invalid;
        return Acceptable;
    }

private:
    int maxLength_;
    const QLineEdit* edit_;
};

}  // namespace

TVrStrEdit::TVrStrEdit(int maxLength, QWidget* parent) : QLineEdit(parent), maxLength_(maxLength) {
    setFrame(false);
    setAlignment(Qt::AlignLeft);
    setFont(PanelFont(kPanelFontFamily, 13, /*bold=*/true));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(clBlack));
    colours.setColor(QPalette::Text, ToQColor(clLime));
    setPalette(colours);
    auto* limit = new TypingLimit(maxLength, this);
    limit->setParent(this);
    setValidator(limit);
    // Only the operator's edits arrive here; changes from code go through SetText.
    connect(this, &QLineEdit::textEdited, this, [this] {
        RunGuarded([this] {
            if (OnChange) OnChange(this);
        });
    });
}

void TVrStrEdit::SetText(const QString& text) {
    if (text == this->text()) return;
    {
        const QSignalBlocker quiet(this);
        setText(text);
    }
    if (OnChange) OnChange(this);
}

}  // namespace tarvix

#include "app/controls/TVrStrEdit.h"

#include <QValidator>

#include "app/Text8.h"
#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// Refuses input that would make the text longer than the limit, or that has a character
// without an 8-bit form. The edit already holds the new text while it is validated, so it
// is compared with the length of the text last accepted: an over-long text set from code
// can then be shortened but not lengthened. A text the validator refused would leave the
// edit open to any input, so a text set from code is accepted whole.
class TypingLimit final : public QValidator {
public:
    TypingLimit(int maxLength, const qsizetype& acceptedLength, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), acceptedLength_(acceptedLength) {}

    State validate(QString& input, int& /*position*/) const override {
        if (!FitsText8(input)) return Invalid;
        if (input.size() > maxLength_ && input.size() > acceptedLength_) return Invalid;
        return Acceptable;
    }

private:
    int maxLength_;
    const qsizetype& acceptedLength_;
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
    setValidator(new TypingLimit(maxLength, acceptedLength_, this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& accepted) { acceptedLength_ = accepted.size(); });
    // Only the operator's edits arrive here; changes from code go through SetText.
    connect(this, &QLineEdit::textEdited, this, [this] { RaiseFromInput(OnChange, this); });
}

void TVrStrEdit::SetText(const QString& text) {
    if (text == this->text()) return;
    Load(text);
    if (OnChange) OnChange(this);
}

void TVrStrEdit::Load(const QString& text) {
    acceptedLength_ = text.size();
    setText(text);  // raises textChanged, not textEdited
}

}  // namespace tarvix

#include "app/controls/TVrStrEdit.h"

#include <QValidator>

#include "app/Text8.h"
#include "app/controls/Palette.h"

namespace tarvix {
namespace {

// C0, DEL and C1. A byte in 0x80-0x9F for which the code page has no character of its own
// reads back in the C1 range.
bool IsControl(QChar c) {
    const char16_t unit = c.unicode();
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

// The edit's one line of printable text. A line break or a tab, which part words, becomes one
// blank (a CR LF pair too), so that a pasted "PC\nRADIO" reads "PC RADIO" rather than
// "PCRADIO"; any other control character is dropped. `position`, a place in `text`, is moved
// to the same place in the result.
QString OneLine(const QString& text, int& position) {
    QString line;
    line.reserve(text.size());
    int moved = position;
    for (decltype(text.size()) i = 0; i < text.size(); ++i) {
        if (i == position) moved = static_cast<int>(line.size());
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            line += u' ';
        } else if (!IsControl(c)) {
            line += c;
        }
    }
    if (position >= text.size()) moved = static_cast<int>(line.size());
    position = moved;
    return line;
}

// Makes any input, typed, pasted or set from code, one line of printable text, so that
// screen, store and card hold the same text. Then refuses input that would make the text
// longer than the limit, or that has a character without an 8-bit form. The edit already
// holds the new text while it is validated, so it is compared with the length of the text
// last accepted: an over-long text set from code can then be shortened but not lengthened.
// A text the validator refused would leave the edit open to any input, so a text set from
// code is accepted whole.
class TypingLimit final : public QValidator {
public:
    TypingLimit(int maxLength, const qsizetype& acceptedLength, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), acceptedLength_(acceptedLength) {}

    State validate(QString& input, int& position) const override {
        input = OneLine(input, position);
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
    // Shown from its first character, as it is read; the toolkit leaves the cursor at the end,
    // which scrolls a long text to its tail.
    setCursorPosition(0);
}

}  // namespace tarvix

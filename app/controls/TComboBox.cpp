#include "app/controls/TComboBox.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/controls/FlatList.h"
#include "app/controls/Palette.h"

namespace tarvix {

namespace {

// The toolkit gives an editable list a default completer over the list's model unless its
// line edit already has one; this list would only throw it away. One completer lent to
// every list while it takes its line edit spares building one per list.
QCompleter& LentCompleter() {
    static QPointer<QCompleter> lent;
    if (!lent) lent = new QCompleter(QCoreApplication::instance());
    return *lent;
}

}  // namespace

TComboBox::TComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
    // Looks first: a line edit created afterwards inherits them instead of being changed.
    // A list usually inherits its font from the window; setting it again all the same would
    // make the toolkit build the list's popup long before anyone opens it.
    if (const QFont listFont = PanelFont(kPanelFontFamily, 11); font() != listFont) {
        setFont(listFont);
    }
    flat_list::ApplyColours(*this);
    // The wheel gives no focus (see wheelEvent); Tab and a click still do.
    setFocusPolicy(Qt::StrongFocus);
    if (editable) {
        auto* edit = new QLineEdit(this);
        edit->setCompleter(&LentCompleter());
        setLineEdit(edit);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // The toolkit selects the entry whose text was typed when Return is pressed or the
        // list loses the focus; here only a picked entry counts.
        lineEdit()->disconnect(SIGNAL(returnPressed()), this, nullptr);
        lineEdit()->disconnect(SIGNAL(editingFinished()), this, nullptr);
        // Typing unselects: the typed text stays, the value becomes -1.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
            {
                const QSignalBlocker quiet(this);
                const int cursor = lineEdit()->cursorPosition();
                setCurrentIndex(-1);
                setEditText(typed);
                lineEdit()->setCursorPosition(cursor);
            }
            Changed();
        });
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Changed(); });
}

void TComboBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect textArea = flat_list::PaintBox(painter, *this);
    // An editable list's text is its line edit's to draw.
    if (!isEditable()) {
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(currentText(), Qt::ElideRight, textArea.width()));
    }
}

void TComboBox::showPopup() {
    flat_list::SetEntryHeight(*this, kEntryHeight);
    QComboBox::showPopup();
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    // As in the window toolkit of the panel's design, the wheel turns only the control that
    // has the focus: scrolling past a list must not rewrite the setting under the pointer.
    // Ignored, the turn goes on to the parent, as over any other part of the window.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::Changed() {
    RaiseFromInput(OnChange, this);
}

void TComboBox::SetItemIndex(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::AddItems(const QStringList& entries) {
    const QSignalBlocker quiet(this);
    addItems(entries);
    setCurrentIndex(-1);
}

}  // namespace tarvix

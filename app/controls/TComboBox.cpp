#include "TComboBox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "FlatList.h"
#include "Palette.h"

namespace tarvix {

TComboBox::TComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
    if (editable) {
        // A line edit that already has a completer spares the toolkit building its default
        // one over the list's model, which this list would only throw away.
        auto* edit = new QLineEdit(this);
        edit->setCompleter(new QCompleter(edit));
        setLineEdit(edit);
    }
    setFont(PanelFont(kPanelFontFamily, 11));
    flat_list::ApplyColours(*this);
    if (editable) {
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

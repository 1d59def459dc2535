#include "TComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "ErrorBoxes.h"
#include "Palette.h"

namespace tarvix {

TComboBox::TComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
    setEditable(editable);
    setFrame(false);
    setFont(PanelFont(kPanelFontFamily, 11));
    setStyleSheet(
        QStringLiteral("QComboBox { background: black; color: lime; border: none; padding: 0 2px; }"
                       "QComboBox:disabled { color: #008000; }"
                       "QComboBox::drop-down { border: none; width: 12px; }"
                       "QComboBox::down-arrow { image: none; border-left: 4px solid transparent;"
                       " border-right: 4px solid transparent; border-top: 5px solid lime; }"
                       "QComboBox QAbstractItemView { background: black; color: lime;"
                       " selection-background-color: green; }"
                       "QComboBox QAbstractItemView::item { min-height: 13px; }"));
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

void TComboBox::Changed() {
    RunGuarded([this] {
        if (OnChange) OnChange(this);
    });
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

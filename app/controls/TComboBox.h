#pragma once

#include <QComboBox>
#include <QStringList>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// A flat drop-down list, lime on black: either selection only, or editable. Its value is
// the index of the selected entry, -1 when none is selected; typing into an editable list
// leaves no entry selected while the typed text stays. Raises OnChange when the operator
// picks an entry, types, or turns the mouse wheel over the list while it has the focus;
// selecting from code raises nothing.
class TComboBox : public QComboBox {
public:
    TComboBox(bool editable, QWidget* parent);

    int ItemIndex() const { return currentIndex(); }
    // An index outside the list selects nothing.
    void SetItemIndex(int index);
    void AddItems(const QStringList& entries);

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int kEntryHeight = 13;

    void Changed();
};

}  // namespace tarvix

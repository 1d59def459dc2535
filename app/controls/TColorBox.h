#pragma once

#include <QComboBox>
#include <optional>

#include "app/controls/ChangeEvent.h"
#include "app/logic/ColourText.h"

namespace tarvix {

// A flat colour picker on black listing the 16 standard colours, each as a swatch and its
// name. Typing opens the list. Raises OnChange when the operator picks a colour, or turns the
// mouse wheel over the picker while it has the focus; selecting from code raises nothing.
// Not reached by the Tab key.
class TColorBox : public QComboBox {
public:
    explicit TColorBox(QWidget* parent);

    // The selected colour; none when no entry is selected.
    std::optional<TColor> Selected() const;
    // Selects the entry of that colour, or nothing when it is not a standard colour.
    void SetSelected(TColor colour);

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int kEntryHeight = 10;
    static constexpr int kPopupWidth = 90;
};

}  // namespace tarvix

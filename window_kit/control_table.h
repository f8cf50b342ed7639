// How the fixed windows are built: the steps (form2 to form4), the payment
// calculator (form6), the About box (form5), the help on debt ratios
// (Form7) and the ratio dialog (Form8). Each has a table of its controls,
// one row per control (name, kind, place, text, font, colour, alignment,
// tooltip), turned into widgets at fixed places by BuildControls. The rows
// are created in table order, which is also the Tab order. Every table is
// written the same way: each row a ControlSpec with designated fields,
// naming only the fields that differ from their defaults. The other
// windows have no table: the loan schedule and What If, which can be
// resized, are laid out by Qt's layouts (figure_window.h), and the splash
// (form1) places its picture and captions itself, measured from their
// fonts.
#pragma once

#include <QColor>
#include <QHash>
#include <QRect>
#include <QString>
#include <span>

class QFont;
class QWidget;

class QLabel;

namespace dwellwise {

/// A font asked for by name: "Arial", "Times New Roman", "MS Sans Serif".
struct FontSpec {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

QFont ToFont(const FontSpec& spec);

/// The colours the windows write in.
namespace ink {
inline const QColor kBlack(0, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kDarkNavy(0, 0, 64);
}  // namespace ink

enum class ControlKind {
    Caption,        // a fixed text with no background of its own
    ValueBox,       // a label that shows a value: white, single border
    Button,         // a captioned button in the tooltip colour
    PictureButton,  // a button showing only a picture (`picture`)
    TextBox,        // a single-line box taking any text
    AmountBox,      // a single-line box for an amount: typed "$", "," and "&" are dropped
    ScrollBar,      // horizontal, `minimum` to `maximum`, moved by 1 per click or key
    ProgressBar,    // 0 to a maximum set later; no text
    Picture,        // the program's icon (`Picture1`)
};

struct ControlSpec {
    QString name{};  // the object name: tests and accessibility tools find it by this
    ControlKind kind = ControlKind::Caption;
    QRect place{};
    QString text{};
    FontSpec font{};
    QColor colour = ink::kBlack;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString tip{};             // tooltip, empty for none
    bool wrap = false;         // captions: wrap on word breaks
    int maxLength = 0;         // text boxes: most characters taken; 0 for no limit
    int minimum = 0;           // scroll bars
    int maximum = 0;           // scroll bars
    QString picture{};         // picture buttons: an asset such as "arrow.svg"
    QString accessibleName{};  // what a screen reader says, when the text does not
    bool isDefault = false;    // the button Enter presses wherever the focus is
};

/// The widgets a table built, by name.
class Controls {
  public:
    /// The control of that name and type; a missing name is a programming
    /// error and stops the program at once.
    template <typename T = QWidget>
    T* get(const QString& name) const {
        T* control = qobject_cast<T*>(byName_.value(name));
        if (control == nullptr) {
            missing(name);
        }
        return control;
    }
    void add(const QString& name, QWidget* control) { byName_.insert(name, control); }

  private:
    [[noreturn]] static void missing(const QString& name);
    QHash<QString, QWidget*> byName_;
};

/// Creates the controls of `table` in `area`, in table order. When a row is
/// the default button, Enter presses it wherever the focus is; in a table
/// without one, Enter presses the button that has the focus.
Controls BuildControls(QWidget* area, std::span<const ControlSpec> table);

/// A label for a figure outside a control table, for a window laid out by
/// Qt's layouts: assistive tools get both its name ("Total interest") and
/// the figure it shows, as for a table's value boxes.
QLabel* MakeFigureLabel(QWidget* parent, const QString& accessibleName);

}  // namespace dwellwise

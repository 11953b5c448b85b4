#pragma once
// Measures, on the picture of a drawn screen, how well every control that carries no text of its
// own stands out: each visible, enabled check box's box, switch, icon-only button's icon,
// picture label and symbol, against the colour around it, but for the password checklist's
// rule marks, faded by design while a rule is unmet. Check boxes and switches are measured on and
// off. A part is readable when its most contrasting pixel reaches the WCAG 2 contrast ratio of 3:1
// for graphical objects against that colour.

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace quorvel::screens {

struct ContrastPart {
    // What it is: the widget's object name (or class) and the kind of part.
    QString name;
    double ratio = 0;
};

class ContrastCheck {
public:
    static constexpr double minimumRatio = 3.0;

    // Every part of the screen's widgets that the check measures, with its ratio, on `picture`
    // (the screen grabbed at its device pixel ratio). A check box or switch is also turned to its
    // other state for a moment (its signals held back), drawn again and measured so.
    static QList<ContrastPart> measure(QWidget* screen, const QImage& picture);
    // The WCAG 2 contrast ratio of two opaque colours (1 to 21).
    static double ratio(QRgb a, QRgb b);
};

} // namespace quorvel::screens

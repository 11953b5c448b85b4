#pragma once
// Texts from the backend or an agent (names, descriptions, messages) are shown as they are
// written: markup in them never formats the text, links to anything or loads an image. Labels
// take Qt::PlainText; alerts and tool tips, which read markup on their own, are made here.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace quorvel::kit {

// An alert (with no buttons yet) that shows its text as written.
QMessageBox* plainAlert(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent);

// Sets the informative text of an alert, shown as written.
void setPlainInformativeText(QMessageBox* box, const QString& text);

// The text to give a tool tip so that it shows the text as written.
QString plainToolTip(const QString& text);

} // namespace quorvel::kit

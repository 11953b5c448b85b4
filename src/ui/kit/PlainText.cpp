#include "ui/kit/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace quorvel::kit {

namespace {

void showAsWritten(QMessageBox* box, const char* labelName)
{
    if (auto* label = box->findChild<QLabel*>(QLatin1String(labelName))) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}

} // namespace

QMessageBox* plainAlert(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    auto* box = new QMessageBox(icon, title, QString(), QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    showAsWritten(box, "qt_msgbox_label");
    box->setText(text);
    return box;
}

void setPlainInformativeText(QMessageBox* box, const QString& text)
{
    // The box makes the label that holds this text on first use and lets it read markup; it is
    // told otherwise before the text goes in, and the text is escaped should it ever be missing.
    box->setInformativeText(QStringLiteral(" "));
    if (box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        showAsWritten(box, "qt_msgbox_informativelabel");
        box->setInformativeText(text);
    } else {
        box->setInformativeText(Qt::convertFromPlainText(text));
    }
}

QString plainToolTip(const QString& text)
{
    // A tool tip that looks like markup is read as markup; such a text goes in escaped.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace quorvel::kit

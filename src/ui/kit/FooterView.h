#pragma once
// The one-line footer of the sign-in screen (style 0: the two legal links) and of the account
// pages (any other style: the legal notice), with a button that writes to the support address.

#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {
class UrlOpener;
}

namespace quorvel::kit {

class FooterView : public QWidget {
    Q_OBJECT
public:
    // Opens the links through opener (which must outlive the footer).
    FooterView(int style, UrlOpener& opener, QWidget* parent = nullptr);

    int style() const { return m_style; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QPushButton* linkButton(const char* objectName);

    int m_style;
    UrlOpener& m_opener;
    QPushButton* m_terms = nullptr;
    QPushButton* m_privacy = nullptr;
    QLabel* m_copyright = nullptr;
    QPushButton* m_mail = nullptr;
};

} // namespace quorvel::kit

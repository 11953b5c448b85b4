#pragma once
// Read-only markdown text in the application's one markdown look (MarkdownTextStyle): selectable,
// sized to its content (height for width). A clicked link is only reported: the owner hands it to
// the application's one opener, which opens web pages alone. Colours follow the light or dark
// appearance.

#include "model/AssetCatalog.h"
#include "ui/kit/MarkdownDocumentBuilder.h"
#include "ui/kit/MarkdownTextStyle.h"

#include <QHash>
#include <QTextBrowser>

namespace quorvel::kit {

class MarkdownView : public QTextBrowser {
    Q_OBJECT
public:
    // baseFont is the body text's font; textColor the colour set of the body text.
    MarkdownView(const QFont& baseFont, const ColorResource& textColor, QWidget* parent = nullptr);

    // Shows the markdown source.
    void setMarkdown(const QString& markdown);
    const QString& markdown() const { return m_markdown; }

    // Installs a look (applyMarkdownTextStyle) and lays the content out again.
    void setTextStyle(const MarkdownTextStyle& style);
    const MarkdownTextStyle& textStyle() const { return m_style; }

    // What is painted under the text (for tests).
    const MarkdownDocumentBuilder::Decorations& decorations() const { return m_decorations; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A link was clicked; the view itself opens nothing.
    void linkClicked(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void paintDecorations(QPainter& painter, const QRectF& visible);
    // The width the document takes laid out without wrapping, remembered per document revision.
    qreal naturalWidth() const;

    QString m_markdown;
    QFont m_baseFont;
    const ColorResource* m_textColor;
    MarkdownTextStyle m_style;
    MarkdownDocumentBuilder::Decorations m_decorations;
    bool m_dark = false;
    mutable int m_naturalWidthRevision = -1;
    mutable qreal m_naturalWidth = 0;
    mutable int m_heightsRevision = -1;
    mutable QHash<int, int> m_heights; // height for a width, for the current document revision
};

} // namespace quorvel::kit

// The markdown of chat messages and module tips, turned into a text document in the application's
// markdown look and laid out at a chat bubble's width.
//
// The first input byte chooses the look (light or dark, the chat's 14 px or the tip's 12 px font);
// the rest is the markdown. Properties: the builder always finishes, in a document no deeper in
// frames than its limit allows; every decoration names a live frame or a block of the document,
// the blocks in document order; the layout finishes with a finite size.

#include "FuzzSupport.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/MarkdownDocumentBuilder.h"
#include "ui/kit/MarkdownTextStyle.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

using namespace quorvel;
using Builder = kit::MarkdownDocumentBuilder;

namespace {

int frameDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, 1 + frameDepth(child));
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvel-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool dark = data[0] & 1;
    const QFont font = data[0] & 2 ? kit::Fonts::regular12() : kit::Fonts::regular14();
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const kit::MarkdownTextStyle style = kit::MarkdownTextStyle::defaultStyle();
    QTextDocument document;
    Builder builder(style, font, QColor(dark ? 0xFFFFFF : 0x000000), dark);
    const Builder::Decorations decorations = builder.build(markdown, &document);

    // A table inside the deepest quote or code frame is one frame more.
    FUZZ_CHECK(frameDepth(document.rootFrame()) <= Builder::kMaxFrameDepth + 1, "frames nest deeper than the limit");
    for (const Builder::FrameDecoration& frame : decorations.frames)
        FUZZ_CHECK(frame.frame && frame.frame->document() == &document, "a frame decoration names no frame of the document");
    int lastPosition = -1;
    for (const Builder::BlockDecoration& block : decorations.blocks) {
        FUZZ_CHECK(block.block.isValid() && block.block.document() == &document,
                   "a block decoration names no block of the document");
        FUZZ_CHECK(block.block.position() >= lastPosition, "block decorations are out of document order");
        lastPosition = block.block.position();
    }

    document.setTextWidth(320);
    const QSizeF laidOut = document.size();
    FUZZ_CHECK(std::isfinite(laidOut.width()) && std::isfinite(laidOut.height()), "the laid out document has no size");
    return 0;
}

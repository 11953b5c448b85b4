// Building a 1 MB markdown document into the markdown view's text document, next to Qt's own
// markdown import of the same text.
#include "ui/kit/Fonts.h"
#include "ui/kit/MarkdownDocumentBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>

namespace {

QString megabyteOfMarkdown()
{
    QString out;
    int section = 0;
    // The length is tested only between sections, so the text ends on a complete section and
    // slightly exceeds 1,048,576 characters.
    while (out.size() < 1024 * 1024) {
        ++section;
        // One arg() call fills every %1, so section 7 gets "Section 7", a link ending in /7, a
        // loop bound of 7 and a table cell of 7.
        out += QStringLiteral("## Section %1\n\nA paragraph with *emphasis*, **strong text**, `inline code` and a "
                              "[link](https://example.org/%1). It goes on for a while so lines wrap in the view.\n\n"
                              "- first item\n- second item\n  - nested item\n\n1. one\n2. two\n\n"
                              "> a quoted line\n> and another\n\n```\nfor (int i = 0; i < %1; ++i)\n    run(i);\n```\n\n"
                              "| name | value |\n|---|---|\n| a | %1 |\n| b | 2 |\n| c | 3 |\n\n---\n\n")
                   .arg(section);
    }
    return out;
}

const QString& source()
{
    // Built on the first call and then kept, so all three benchmarks read the identical text.
    static const QString text = megabyteOfMarkdown();
    return text;
}

void BM_MarkdownViewDocument(benchmark::State& state)
{
    const quorvel::kit::MarkdownTextStyle style;
    for (auto _ : state) {
        // A fresh document for each pass keeps earlier content out of the measurement; creating
        // and destroying it is part of the measured time.
        QTextDocument doc;
        quorvel::kit::MarkdownDocumentBuilder builder(style, quorvel::kit::Fonts::regular14(), Qt::black, false);
        builder.build(source(), &doc);
        // Qt lays a document out lazily, so asking for the size at a fixed width is what brings
        // the layout into the timing.
        doc.setTextWidth(640);
        benchmark::DoNotOptimize(doc.size());
    }
    // Throughput is in UTF-8 bytes, and the conversion happens after the timed loop.
    state.SetBytesProcessed(state.iterations() * source().toUtf8().size());
}

// The same without laying the document out: parsing and building the blocks alone.
void BM_MarkdownViewBuildOnly(benchmark::State& state)
{
    const quorvel::kit::MarkdownTextStyle style;
    for (auto _ : state) {
        QTextDocument doc;
        quorvel::kit::MarkdownDocumentBuilder builder(style, quorvel::kit::Fonts::regular14(), Qt::black, false);
        builder.build(source(), &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * source().toUtf8().size());
}

void BM_QtSetMarkdown(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setMarkdown(source());
        // Has to match the width in BM_MarkdownViewDocument, or the two would wrap lines
        // differently and do unequal layout work.
        doc.setTextWidth(640);
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(state.iterations() * source().toUtf8().size());
}

} // namespace

BENCHMARK(BM_MarkdownViewDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownViewBuildOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetMarkdown)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede the QApplication constructor, which reads the variable to choose its platform
    // plugin; this replaces a value already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

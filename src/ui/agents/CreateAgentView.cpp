/*
 * Builds the sheet that creates an agent and keeps its domain grid, settings fields and footer in
 * step. A click on a cell goes through selectDomain(), which stores the domain, presets the fields
 * and refreshes the cells and the footer. Cells are rebuilt when the domain list changes,
 * repainted when the selection changes or a picture arrives, and placed again when the width
 * allows another number of columns. Creating is asynchronous: a flag blocks a second request,
 * success closes the sheet and failure brings the button back.
 */
#include "ui/agents/CreateAgentView.h"

#include "state/AppState.h"
#include "ui/agents/AgentSettingsFields.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/RemoteImageLoader.h"
#include "ui/kit/SheetHeight.h"
#include "ui/kit/SheetKeys.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

namespace {

constexpr int kIdealHeight = 720;
// Used both as the cells' icon size and as the box the pictures are scaled to, so that a picture
// fills its icon.
constexpr int kDomainPicture = 56;

// The picture without colour (saturation 0), its transparency kept.
QImage greyed(const QImage& image)
{
    // ARGB32 stores each pixel as a QRgb whose colours are not multiplied by alpha, which the cast
    // below and the separate handling of grey and alpha rely on.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so pure red (255, 0, 0)
            // becomes 87.
            const int value = qGray(line[x]);
            line[x] = qRgba(value, value, value, qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace

CreateAgentView::CreateAgentView(AppState* state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("createAgent"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(800);
    resize(800, kIdealHeight);
    st::bindStyle(this, [] {
        return QStringLiteral("QDialog#createAgent { background: %1; }").arg(st::css(ColorResource::aSecondaryBackground));
    });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 0, 24, 0);
    root->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 24, 0, 12);
    m_title = st::label(kit::Fonts::semibold24(), ColorResource::aPrimary, this, QStringLiteral("createAgent.title"));
    header->addWidget(m_title);
    header->addStretch();
    QToolButton* close = st::symbolButton(QStringLiteral("xmark"), ColorResource::aSecondary, 16, 12,
                                          QStringLiteral("createAgent.closeButton"), this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);

    auto* scroll = st::scrollArea(this);
    scroll->setObjectName(QStringLiteral("createAgent.form"));
    auto* content = new QWidget(scroll);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(12);
    m_domainTitle = new QLabel(content);
    m_domainTitle->setFont(kit::Fonts::semibold16());
    m_domainTitle->setObjectName(QStringLiteral("createAgent.domainTitle"));
    form->addWidget(m_domainTitle);
    m_grid = new QWidget(content);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    form->addWidget(m_grid);
    m_domainDescription
        = st::label(kit::Fonts::regular12(), ColorResource::aSecondary, content, QStringLiteral("createAgent.domainDescription"));
    m_domainDescription->setWordWrap(true);
    form->addWidget(m_domainDescription);
    m_fields = new AgentSettingsFields(QStringLiteral("createAgent"), 240, content);
    form->addWidget(m_fields);
    form->addStretch();
    st::setScrollContent(scroll, content);
    root->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 12, 0, 24);
    footer->addStretch();
    m_spinner = new kit::Spinner(this);
    m_spinner->setObjectName(QStringLiteral("createAgent.spinner"));
    m_spinner->hide();
    footer->addWidget(m_spinner);
    m_createButton = st::sheetButton(QStringLiteral("createAgent.createButton"), this);
    connect(m_createButton, &QPushButton::clicked, this, &CreateAgentView::create);
    footer->addWidget(m_createButton);
    root->addLayout(footer);
    kit::SheetKeys::install(this, m_createButton)->setCloseButton(close);

    m_fields->setModels(m_state->models());
    connect(m_fields, &AgentSettingsFields::changed, this, &CreateAgentView::updateFooter);
    connect(m_state, &AppState::modelsChanged, this, [this] { m_fields->setModels(m_state->models()); });
    connect(m_state, &AppState::domainsChanged, this, &CreateAgentView::rebuildDomains);
    // The cells must exist before selectDomain() below, which marks the chosen one as checked.
    rebuildDomains();
    applyTexts();
    // Opening selects the first domain with its defaults.
    selectDomain(std::nullopt);
    updateFooter();
}

// Does not look at m_creating; create() tests that itself.
bool CreateAgentView::canCreate() const
{
    return m_domain.has_value() && m_fields->isValid();
}

// Overwrites the level and the model even if the user had changed them, but leaves the memory
// switch and the introduction alone. The domain is kept as a copy, so create() does not depend on
// the state's list staying as it was.
void CreateAgentView::selectDomain(std::optional<Domain> domain)
{
    if (!domain) {
        // With no domains yet nothing changes, and Create stays disabled as long as m_domain is
        // empty.
        if (m_state->domains().isEmpty())
            return;
        domain = m_state->domains().first();
    }
    m_domain = domain;
    m_fields->setThinkDeepLevel(domain->defaultThinkDeepLevel);
    if (!domain->defaultModel.isEmpty())
        m_fields->setSelectedModel(domain->defaultModel);
    else if (!m_state->models().isEmpty())
        m_fields->setSelectedModel(m_state->models().first());
    else
        m_fields->setSelectedModel(std::nullopt);
    m_domainDescription->setText(domain->desc);
    updateCells();
    updateFooter();
}

void CreateAgentView::create()
{
    // Besides blocking a second request, canCreate() guards the dereference of m_domain below.
    if (m_creating || !canCreate())
        return;
    m_creating = true;
    updateFooter();
    QPointer<CreateAgentView> self(this);
    m_state->start(
        m_state,
        m_state->createAgent(*m_domain, *m_fields->selectedModel(), m_fields->thinkDeepLevel(), m_fields->memorySummary(),
                             m_fields->introduction()),
        [self] {
            if (!self)
                return;
            self->m_creating = false;
            self->accept();
        },
        [self, state = QPointer<AppState>(m_state)](std::exception_ptr error) {
            // The error is shown before the sheet is tested, so a failure is reported even when
            // the sheet is already gone.
            if (state)
                state->showError(error);
            if (!self)
                return;
            self->m_creating = false;
            self->updateFooter();
        });
}

// Cell i belongs to domain i, because rebuildDomains() appends the cells in list order. Both sizes
// bound the loop, so it stays in range when the two lists differ in length for a moment.
void CreateAgentView::updateCells()
{
    const QList<Domain> domains = m_state->domains();
    for (int i = 0; i < m_cells.size() && i < domains.size(); ++i) {
        QToolButton* cell = m_cells[i];
        const bool selected = m_domain && m_domain->id == domains[i].id;
        // A click toggles a checkable button by itself, so clicking the selected cell would
        // uncheck it; this sets it back from m_domain.
        cell->setChecked(selected);
        // The domain's picture comes from the backend: in colour when selected and grey
        // otherwise. Until it has arrived (and for addresses other than http/https, or a failed
        // download) the cell shows the placeholder picture, tinted the same way.
        const auto image = m_domainImages.constFind(domains[i].id);
        if (image != m_domainImages.constEnd()) {
            // Fitted to the 56-point frame, small pictures scaled up as large ones are scaled down.
            const qreal ratio = cell->devicePixelRatioF();
            // Scaled in device pixels and then marked with the ratio, to stay sharp on dense
            // screens. At ratio 2 a 200 x 100 picture becomes 112 x 56 pixels and is drawn as 56 x
            // 28.
            QImage fitted
                = image->scaled(QSize(kDomainPicture, kDomainPicture) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(ratio);
            cell->setIcon(QIcon(QPixmap::fromImage(selected ? fitted : greyed(fitted))));
        } else
            cell->setIcon(
                kit::Icons::image(ImageResource::agent, selected ? ColorResource::AccentColor : ColorResource::aSecondary));
        // The function captures selected by value, so a new selection needs a new binding.
        st::bindStyle(cell, [selected] {
            return QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 16px;"
                                  " color: %3; padding: 8px; }")
                .arg(st::css(ColorResource::aListBackground),
                     selected ? st::css(ColorResource::AccentColor) : QStringLiteral("transparent"),
                     selected ? st::css(ColorResource::AccentColor) : st::css(ColorResource::aSecondary));
        });
    }
}

void CreateAgentView::rebuildDomains()
{
    // The old cells are hidden at once because deleteLater() destroys them only when control
    // returns to the event loop. Emptying m_cells afterwards keeps updateCells() from touching
    // them.
    for (QToolButton* cell : std::as_const(m_cells)) {
        m_gridLayout->removeWidget(cell);
        cell->hide();
        cell->deleteLater();
    }
    m_cells.clear();
    for (const Domain& domain : m_state->domains()) {
        auto* cell = new QToolButton(m_grid);
        cell->setObjectName(QStringLiteral("createAgent.domain.%1").arg(domain.id));
        cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        cell->setIconSize(QSize(kDomainPicture, kDomainPicture));
        cell->setMinimumSize(128, 128);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cell->setCheckable(true);
        cell->setFont(kit::Fonts::semibold14());
        // The visible name is cut to 120 pixels; the tooltip and the accessible name carry it in
        // full.
        cell->setText(cell->fontMetrics().elidedText(domain.name, Qt::ElideRight, 120));
        cell->setToolTip(kit::plainToolTip(domain.name));
        cell->setAccessibleName(domain.name);
        // Captures a copy of the domain, since the loop's reference ends with the list it points
        // into.
        connect(cell, &QToolButton::clicked, this, [this, domain] { selectDomain(domain); });
        m_cells.append(cell);
        const QUrl icon = kit::RemoteImageLoader::imageUrl(domain.icon);
        // Pictures are kept by domain id across rebuilds, so one that has arrived is not requested
        // again.
        if (!icon.isEmpty() && !m_domainImages.contains(domain.id)) {
            const qint64 id = domain.id;
            kit::RemoteImageLoader::shared()->load(icon, cell, [this, id](const QImage& image) {
                m_domainImages.insert(id, image);
                updateCells();
            });
        }
    }
    // No real column count is 0, so this makes layoutDomains() place the new cells even when the
    // width is unchanged.
    m_columns = 0;
    updateCells();
    layoutDomains();
}

void CreateAgentView::layoutDomains()
{
    // The sheet's width less its side padding and a scroll bar.
    const int width = std::max(128, this->width() - 48 - 16);
    // Each cell takes 128 plus a gap of 8, and the added 8 makes up for the last cell having no
    // gap. At a sheet width of 800, 736 remain and 744 / 136 gives 5 columns; the sixth fits from
    // 872.
    const int columns = std::max(1, (width + 8) / (128 + 8));
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Fills row by row: with 5 columns, cell 6 goes to row 1, column 1. Adding a cell that is
    // already in the grid moves it.
    for (int i = 0; i < m_cells.size(); ++i)
        m_gridLayout->addWidget(m_cells[i], i / columns, i % columns);
}

void CreateAgentView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Cheap during a drag, as layoutDomains() returns early until the column count changes.
    layoutDomains();
}

void CreateAgentView::showEvent(QShowEvent* event)
{
    // 720 high where the window has the room: the form scrolls between its fixed header and footer.
    resize(width(), kit::sheetHeight(this, kIdealHeight));
    QDialog::showEvent(event);
}

void CreateAgentView::updateFooter()
{
    // The button and the spinner swap places in the footer, so exactly one of them is meant to
    // show at a time.
    m_createButton->setVisible(!m_creating);
    m_spinner->setVisible(m_creating);
    m_createButton->setEnabled(canCreate());
}

void CreateAgentView::applyTexts()
{
    m_title->setText(qtTrId("Create_New_Agent"));
    setWindowTitle(qtTrId("Create_New_Agent"));
    m_domainTitle->setText(qtTrId("Domain"));
    m_createButton->setText(qtTrId("Create"));
}

void CreateAgentView::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Texts from qtTrId() are plain strings that do not follow a language switch, so they are
    // fetched again here.
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel

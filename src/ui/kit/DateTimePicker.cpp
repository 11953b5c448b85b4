/*
 * Combines a calendar and a clock field into one local moment within a closed range. Both editors
 * also emit their change signals when code sets them, so m_updating is raised around the class's
 * own writes and those do not reach userChanged(). For a pick by the user, that method fits the
 * clock's limits to the chosen day and then reports the resulting moment once.
 */
#include "ui/kit/DateTimePicker.h"

#include <QCalendarWidget>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quorvel::kit {

DateTimePicker::DateTimePicker(const QDateTime& earliest, const QDateTime& latest, QWidget* parent)
    : QWidget(parent), m_earliest(earliest.toLocalTime()), m_latest(latest.toLocalTime()), m_calendar(new QCalendarWidget(this)),
      m_clock(new QTimeEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(m_earliest.date(), m_latest.date());
    m_clock->setObjectName(QStringLiteral("clock"));
    m_clock->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_clock->setAccessibleName(tr("Time"));
    m_calendar->setAccessibleName(tr("Date"));
    layout->addWidget(m_calendar);
    layout->addWidget(m_clock, 0, Qt::AlignLeft);

    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_updating)
            userChanged();
    });
    connect(m_clock, &QTimeEdit::timeChanged, this, [this] {
        if (!m_updating)
            userChanged();
    });
    setDateTime(m_earliest);
}

QDateTime DateTimePicker::dateTime() const
{
    return QDateTime(m_calendar->selectedDate(), m_clock->time()); // local time
}

void DateTimePicker::setDateTime(const QDateTime& moment)
{
    // std::clamp requires that the earliest moment is not after the latest; whoever constructs the
    // picker must ensure it.
    const QDateTime local = std::clamp(moment.toLocalTime(), m_earliest, m_latest);
    m_updating = true;
    // The day comes first because the clock's limits depend on it, and the limits come before the
    // time, which leftover limits of another day could clamp.
    m_calendar->setSelectedDate(local.date());
    applyTimeBounds();
    m_clock->setTime(local.time());
    m_updating = false;
}

void DateTimePicker::applyTimeBounds()
{
    // On the first and the last day of the range the clock is bounded too.
    const QDate day = m_calendar->selectedDate();
    // With a range from the 3rd at 10:00 to the 5th at 18:00, the 3rd starts at 10:00, the 4th is
    // unrestricted and the 5th ends at 18:00.
    m_clock->setMinimumTime(day == m_earliest.date() ? m_earliest.time() : QTime(0, 0, 0));
    m_clock->setMaximumTime(day == m_latest.date() ? m_latest.time() : QTime(23, 59, 59, 999));
}

void DateTimePicker::userChanged()
{
    m_updating = true;
    applyTimeBounds(); // may clamp the clock on a bounding day
    m_updating = false;
    emit dateTimePicked(dateTime());
}

} // namespace quorvel::kit

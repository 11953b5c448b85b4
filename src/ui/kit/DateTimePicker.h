#pragma once
// A graphical date-and-time picker (a month calendar above a clock field with hours, minutes and
// seconds) limited to a closed range fixed when it is made. It edits a moment that belongs to its
// parent: setDateTime shows the parent's value, dateTimePicked reports each pick of the user.

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QTimeEdit;

namespace quorvel::kit {

class DateTimePicker : public QWidget {
    Q_OBJECT
public:
    // The range bounds the picker for as long as it lives; later values do not change it.
    DateTimePicker(const QDateTime& earliest, const QDateTime& latest, QWidget* parent = nullptr);

    // Shows the moment (in the local time zone) without reporting it.
    void setDateTime(const QDateTime& moment);
    // The moment the picker shows.
    QDateTime dateTime() const;
    QDateTime minimumDateTime() const { return m_earliest; }
    QDateTime maximumDateTime() const { return m_latest; }

    QCalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* clock() const { return m_clock; }

signals:
    // The user picked a day or a time: exactly the moment the picker now shows.
    void dateTimePicked(const QDateTime& moment);

private:
    void userChanged();
    void applyTimeBounds();

    QDateTime m_earliest;
    QDateTime m_latest;
    QCalendarWidget* m_calendar;
    QTimeEdit* m_clock;
    bool m_updating = false;
};

} // namespace quorvel::kit

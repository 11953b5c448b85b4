/*
 * Tests pass the callbacks made here to a Chat, wait on the signals, then read the public lists
 * directly or through the helpers that derive kinds, counts and events from them.
 */
#pragma once
// Records what a Chat hands to its subscriber and what its send completions learn, with signals
// for QSignalSpy, and collects its debug lines.

#include "chat/Chat.h"

#include <QObject>
#include <QStringList>

namespace quorvel::test {

class ChatRecorder : public QObject {
    Q_OBJECT
public:
    QList<ChatSubscribe> received;
    QList<std::optional<ChatSendError>> completions;
    QStringList debugLines;

    Chat::Subscriber subscriber()
    {
        // Captures the recorder by pointer, so the recorder must still exist whenever the callback
        // runs.
        return [this](const ChatSubscribe& change) {
            // Appended before the signal, so a waiter woken by it already finds the new entry in
            // the list.
            received.append(change);
            Q_EMIT changed();
        };
    }
    Chat::SendCompletion completion()
    {
        return [this](const std::optional<ChatSendError>& error) {
            // A send that succeeded is recorded too, as an empty optional.
            completions.append(error);
            Q_EMIT completed();
        };
    }
    Chat::DebugOutput debugOutput()
    {
        return [this](const QString& line) { debugLines.append(line); };
    }

    int count(ChatSubscribe::Kind kind) const
    {
        return int(std::count_if(received.cbegin(), received.cend(),
                                 [kind](const ChatSubscribe& change) { return change.kind == kind; }));
    }
    QList<ChatSubscribe::Kind> kinds() const
    {
        QList<ChatSubscribe::Kind> out;
        for (const ChatSubscribe& change : received)
            out.append(change.kind);
        return out;
    }
    QList<ChatSubscribeEvent> events() const
    {
        QList<ChatSubscribeEvent> out;
        for (const ChatSubscribe& change : received) {
            // Changes without an event are skipped, so indexes differ from those in received:
            // connected followed by two events gives three entries there, two here.
            if (change.event)
                out.append(*change.event);
        }
        return out;
    }

Q_SIGNALS:
    void changed();
    void completed();
};

} // namespace quorvel::test

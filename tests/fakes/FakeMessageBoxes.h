#pragma once

#include "app/ui/MessageBoxes.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace veltro::test {

// Records every message box instead of showing it, and answers the questions from a queue.
class FakeMessageBoxes : public veltro::MessageBoxes
{
public:
    enum class Kind { Warning, Error, Information, Plain, Confirm };

    struct Message
    {
        Kind kind;
        QString text;
        bool operator==(const Message&) const = default;
    };

    void warning(const QString& text) override { m_messages.append({Kind::Warning, text}); }
    void error(const QString& text) override { m_messages.append({Kind::Error, text}); }
    void information(const QString& text) override { m_messages.append({Kind::Information, text}); }
    void plain(const QString& text) override { m_messages.append({Kind::Plain, text}); }

    // Answers with the next queued answer; with none queued the answer is No, and the
    // unanswered question is counted so that a test can tell.
    bool confirm(const QString& text) override
    {
        m_messages.append({Kind::Confirm, text});
        if (m_answers.isEmpty()) {
            ++m_unansweredQuestions;
            return false;
        }
        return m_answers.dequeue();
    }

    void enqueueAnswer(bool yes) { m_answers.enqueue(yes); }

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const
    {
        QStringList result;
        for (const Message& message : m_messages)
            result.append(message.text);
        return result;
    }
    int unansweredQuestions() const { return m_unansweredQuestions; }
    qsizetype pendingAnswers() const { return m_answers.size(); }
    void clear()
    {
        m_messages.clear();
        m_answers.clear();
        m_unansweredQuestions = 0;
    }

private:
    QList<Message> m_messages;
    QQueue<bool> m_answers;
    int m_unansweredQuestions = 0;
};

} // namespace veltro::test

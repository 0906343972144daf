#pragma once
// A UserPort for tests: keeps every message and progress step, and answers
// questions from a queue (Yes when the queue is empty).

#include "UserPort.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace brindler::test {

class RecordingUserPort : public UserPort {
public:
    struct Message {
        MessageKind kind;
        QString text;
    };
    struct Step {
        QString itemText;
        qint64 n;
        qint64 total;
    };

    std::vector<Message> messages;
    QStringList questions;
    std::deque<bool> answers;
    // Stages in parts (the update window) apart from the others (the
    // progress dialog), as a person sees them.
    std::vector<Step> steps;
    QStringList progressOpened; // "store|caption|fileName"
    int progressClosed = 0;
    QStringList updateCaptions;
    std::vector<std::pair<int, int>> gauges; // overall, step
    int updateClosed = 0;
    int responsiveCalls = 0;

    void message(MessageKind kind, const QString &text) override { messages.push_back({kind, text}); }
    bool confirm(const QString &question) override
    {
        questions << question;
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void stageStarted(const ProgressStage &stage) override
    {
        m_inParts = stage.inParts;
        if (m_inParts)
            updateCaptions << stage.caption;
        else
            progressOpened << stage.store + QLatin1Char('|') + stage.caption + QLatin1Char('|') + stage.fileName;
    }
    void stepped(qint64 n, qint64 total, const QString &item) override
    {
        if (!m_inParts) {
            steps.push_back({item, n, total});
            return;
        }
        m_overall = gaugePercent(n, total);
        gauges.emplace_back(m_overall, 0);
    }
    void partDone(int percent) override { gauges.emplace_back(m_overall, percent); }
    void stageEnded() override { ++(m_inParts ? updateClosed : progressClosed); }
    void keepResponsive() override { ++responsiveCalls; }
    void waitingForOthers(bool waiting) override { waits.push_back(waiting); }

    std::vector<bool> waits; // waitingForOthers calls, in order

    QStringList texts() const
    {
        QStringList all;
        for (const auto &m : messages)
            all << m.text;
        return all;
    }

private:
    bool m_inParts = false;
    int m_overall = 0;
};

} // namespace brindler::test

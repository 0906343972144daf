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
        int n;
        int total;
    };

    std::vector<Message> messages;
    QStringList questions;
    std::deque<bool> answers;
    std::vector<Step> steps;
    QStringList progressOpened; // "store|status|fileName"
    int progressClosed = 0;
    QStringList updateCaptions;
    std::vector<std::pair<int, int>> gauges;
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
    void progressOpen(const QString &store, const QString &status, const QString &fileName) override
    {
        progressOpened << store + QLatin1Char('|') + status + QLatin1Char('|') + fileName;
    }
    void progressStep(const QString &itemText, int n, int total) override { steps.push_back({itemText, n, total}); }
    void progressClose() override { ++progressClosed; }
    void updateOpen(const QString &caption) override { updateCaptions << caption; }
    void updateGauges(int overall, int step) override { gauges.emplace_back(overall, step); }
    void updateClose() override { ++updateClosed; }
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
};

} // namespace brindler::test

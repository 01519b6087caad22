/*
 * Makes itself the current file chooser when built and sets none when destroyed, so two of them
 * must not overlap: the end of either leaves none in place.
 */
#pragma once

#include "ui/kit/FileChooser.h"

#include <QString>

#include <utility>

// Answers the file dialogs with `answer` (empty: cancelled) while it lives, and counts the
// questions.
class AnsweringChooser final : public FileChooser {
public:
    explicit AnsweringChooser(QString answerWith = {}) : answer(std::move(answerWith)) {
        FileChooser::setCurrent(this);
    }
    ~AnsweringChooser() override { FileChooser::setCurrent(nullptr); }
    AnsweringChooser(const AnsweringChooser&) = delete;
    AnsweringChooser& operator=(const AnsweringChooser&) = delete;

    QString saveFile(QWidget*, const QString&, const QString& suggested, const QString&) override {
        // Only a save records a suggestion; the other two questions leave the last one standing.
        suggestedPath = suggested;
        ++asked;
        return answer;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        ++asked;
        return answer;
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override {
        ++asked;
        return answer;
    }

    // Read at each question, so it may be changed between two dialogs.
    QString answer;
    QString suggestedPath;
    int asked = 0;
};

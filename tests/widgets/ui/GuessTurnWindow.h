#pragma once

#include "DialogSequence.h"
#include "ExpectedTexts.h"
#include "MainWindowFixture.h"
#include "TurnSteps.h"

#include "controls/HandlerDispatch.h"
#include "controls/TButton.h"
#include "desktop/ApplicationTitle.h"
#include "ErrorReports.h"

#include <QClipboard>
#include <QStringList>

#include <vector>

// A whole guess turn as the player plays it on a fresh window, the secret
// still 0, with the reports the program installs at start-up: a click on
// "Proponi un numero", the entry dialog answered, and the boxes that follow
// read and closed.
class GuessTurnWindow : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        previousTitle_ = ApplicationTitle();
        SetApplicationTitle(QStringLiteral("trambello"));
        SetErrorReport(ReportActionError);
    }

    void TearDown() override
    {
        SetErrorReport({});
        SetApplicationTitle(previousTitle_);
        QApplication::clipboard()->clear();
    }

    // The entry dialog opens on a selected "0"; `text` goes over it and is
    // confirmed with Enter.
    DialogSequence::Step Enter(EntryInput input, const QString& text)
    {
        return [this, input, text](QDialog& dialog) {
            ExpectFreshEntry(dialog);
            held_ = EnterGuess(dialog, input, text);
        };
    }

    DialogSequence::Step Type(const char* utf8) { return Enter(EntryInput::Typed, QString::fromUtf8(utf8)); }

    static DialogSequence::Step Cancel()
    {
        return [](QDialog& dialog) {
            ExpectFreshEntry(dialog);
            CancelEntry(dialog);
        };
    }

    // Plays a turn whose entry is answered by `entry` and which shows `boxes` boxes.
    std::vector<ShownBox> Play(DialogSequence::Step entry, int boxes)
    {
        std::vector<ShownBox> shown;
        std::vector<DialogSequence::Step> steps{std::move(entry)};
        for (int i = 0; i < boxes; ++i)
            steps.push_back([&shown](QDialog& dialog) { shown.push_back(ReadBox(dialog)); });
        DialogSequence sequence(std::move(steps));
        QTest::mouseClick(Form().Button2, Qt::LeftButton);
        return shown;
    }

    static QStringList Texts(const std::vector<ShownBox>& boxes)
    {
        QStringList texts;
        for (const ShownBox& box : boxes)
            texts << box.text;
        return texts;
    }

    QRgb Background() { return Snapshot().pixel(260, 100); }

    QString held_; // what the entry box held when Enter was pressed

private:
    static void ExpectFreshEntry(QDialog& dialog)
    {
        const EntryShown entry = ReadEntry(dialog);
        ASSERT_TRUE(entry.hasBox) << "not the entry dialog: " << entry.caption.toStdString();
        EXPECT_EQ(entry.caption, ExpectedTexts::kEntryCaption);
        EXPECT_EQ(entry.value, QStringLiteral("0"));
        EXPECT_EQ(entry.selected, QStringLiteral("0"));
    }

    QString previousTitle_;
};

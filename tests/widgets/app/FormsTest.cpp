#include "app/TheApplication.h"

#include "controls/ReadErrors.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The least window the application can create.
class EmptyForm : public TForm {
public:
    explicit EmptyForm(EmptyForm*& reference) { reference = this; }
};

// A window whose definition cannot be read: like every window it binds its
// reference before it is built, and then the building fails.
class UnreadableForm : public TForm {
public:
    explicit UnreadableForm(UnreadableForm*& reference)
    {
        reference = this;
        throw EReadError("Class TFoo not found");
    }
};

TEST(CreateForm, AWindowThatCannotBeBuiltLeavesItsReferenceNull)
{
    UnreadableForm* form = nullptr;
    EXPECT_THROW(TheApplication().CreateForm(form), EReadError);
    EXPECT_EQ(form, nullptr);
}

TEST(CreateForm, ASecondFormIsAHiddenWindowThatLivesUntilTheProgramEnds)
{
    EmptyForm* main = nullptr;
    EmptyForm* second = nullptr;
    TheApplication().CreateForm(main);
    TheApplication().CreateForm(second);
    const QPointer<TForm> mainAlive(main);
    const QPointer<TForm> secondAlive(second);
    ASSERT_FALSE(secondAlive.isNull());
    EXPECT_NE(second, main);
    EXPECT_TRUE(second->isWindow());

    bool secondShownAtStart = true;
    bool runningAfterSecondClosed = false;
    QTimer::singleShot(0, [&] {
        secondShownAtStart = secondAlive->isVisible();
        secondAlive->show();
        secondAlive->close(); // only the main window's close ends the program
        QTimer::singleShot(0, [&] {
            runningAfterSecondClosed = !mainAlive.isNull() && mainAlive->isVisible();
            mainAlive->close();
        });
    });
    EXPECT_EQ(TheApplication().Run(1), 0);
    EXPECT_FALSE(secondShownAtStart);
    EXPECT_TRUE(runningAfterSecondClosed);
    // The application destroyed both on the way out.
    EXPECT_TRUE(mainAlive.isNull());
    EXPECT_TRUE(secondAlive.isNull());
}

} // namespace

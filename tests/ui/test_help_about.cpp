// The "&Hilfe" commands and the about box from the menu.

#include <QAction>
#include <QDialog>
#include <QPushButton>

#include "form_test.h"
#include "platform/help.h"
#include "ui/about_box.h"

namespace {

class HelpAndAbout : public FormTest {};

TEST_F(HelpAndAbout, EachHelpCommandOpensItsOwnFileAtItsContents) {
    form->Bedienung1->trigger();
    form->HinterGrndiges1->trigger();
    ASSERT_EQ(helpCalls.size(), 2u);
    EXPECT_EQ(helpCalls[0].helpFile, "ZECHOLIN_BEDIENUNG_HELP1.HLP");
    EXPECT_EQ(helpCalls[0].command, 3);
    EXPECT_EQ(helpCalls[1].helpFile, "BAK_HELP2.HLP");
    EXPECT_EQ(helpCalls[1].command, 3);
    // The name of the last command stays until the next one.
    EXPECT_EQ(HelpFile(), "BAK_HELP2.HLP");
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpAndAbout, InfoShowsTheAboutBoxModallyAgainAndAgain) {
    AboutBox = new TAboutBox(form.get());
    for (int showing = 0; showing < 2; ++showing) {
        bool shown = false;
        OnNextModal([&](QWidget* modal) {
            shown = modal == AboutBox && AboutBox->isModal();
            AboutBox->accept();
        });
        form->Info1->trigger();
        EXPECT_TRUE(shown) << "showing " << showing;
        EXPECT_FALSE(AboutBox->isVisible());
    }
    EXPECT_EQ(AboutBox->windowTitle(), "Über ZECHOLIN");
}

TEST_F(HelpAndAbout, ResultsStayCurrentAcrossHelpAndAbout) {
    form->BitBtnCalc->click();
    AboutBox = new TAboutBox(form.get());
    OnNextModal([](QWidget*) { AboutBox->reject(); });
    form->Info1->trigger();
    form->Bedienung1->trigger();
    EXPECT_EQ(ResultsCurrent, 1);
}

} // namespace

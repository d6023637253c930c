// The About form in real windows: layout, texts, closing keys, links and the owner's state.
#include "ui/about_form.h"
#include "ui/name_form.h"

#include "tests/ui/core_fixture.h"
#include "util/files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace OrvoUtility;

namespace {

std::vector<std::string> openedLinks;
bool RecordLink(const std::string& target) {
    openedLinks.push_back(target);
    return false; // as when no browser or mail program is there
}

// The system's opener, recording each target it was given and whether it opened.
std::vector<std::pair<std::string, bool>> systemOpens;
bool OpenThroughTheSystem(const std::string& target) {
    const bool opened = OpenLink(target);
    systemOpens.emplace_back(target, opened);
    return opened;
}

class AboutFormTest : public OrvoTest::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        openedLinks.clear();
        owner = std::make_unique<Form>(Module());
        owner->text = L"owner";
        owner->Create();
    }
    void TearDown() override {
        owner.reset();
        FrameworkTest::TearDown();
    }

    // Filled and shown as the main form does it.
    std::unique_ptr<FormAbout> Open(const std::string& site = "http://www.example.org") {
        // Constructing the form already disables the owner and records it as the owner's dialog,
        // before Create runs, as the last test shows.
        auto form = std::make_unique<FormAbout>(owner.get());
        // Clicking a link then only appends its target to openedLinks, and the form is told that
        // the opening failed.
        form->openLink = RecordLink;
        form->imageId = 0; // no picture in the test program
        form->imageWidth = 164;
        form->imageHeight = 50;
        form->titleText = "Vorbin 1.1.0.0";
        form->creditsText = "credits line";
        form->noticeText = "one\r\ntwo\r\nthree";
        form->siteAddress = site;
        form->Create();
        // SW_SHOWNA shows the window without activating it. Showing is also what sets the 600 x
        // 300 client area, as the first and third tests check.
        ShowWindow(form->handle, SW_SHOWNA);
        form->visible = true;
        OrvoTest::PumpMessages();
        return form;
    }
    // The owner's state once no dialog holds it any more: enabled again, with no dialog recorded.
    void ExpectOwnerFree() const {
        EXPECT_TRUE(IsWindowEnabled(owner->handle));
        EXPECT_EQ(owner->dialogForm, nullptr);
    }

    std::unique_ptr<Form> owner;
};

// A client rectangle starts at 0, 0, so its right and bottom edges are its width and height.
SIZE ClientSize(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

TEST_F(AboutFormTest, LaysOutItsChildrenInTheClientAreaItWasCreatedWith) {
    auto form = Open();
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
    EXPECT_EQ(owner->dialogForm, form.get());
    EXPECT_EQ(form->GetTextNarrow(), "Info...");

    // Showing made the client area 600 x 300; the children were placed before, in the client
    // area of a 600 x 300 window.
    SIZE client = ClientSize(form->handle);
    EXPECT_EQ(client.cx, 600);
    EXPECT_EQ(client.cy, 300);
    SIZE outer = form->GetSize();
    // The frame's thickness is the outer size minus the client size. Taking it from 600 x 300
    // gives the client area the children were laid out in. With a 16 x 39 frame, w = 584 and h =
    // 261.
    const int w = 600 - (outer.cx - client.cx);
    const int h = 300 - (outer.cy - client.cy);
    // The text column starts at x = 209 and keeps a 10-pixel margin on the right. With w = 584, tw
    // = 365.
    const int tw = w - 209 - 10;

    SCOPED_TRACE("positions");
    OrvoTest::ExpectPlaced(*form->imagePanel, 10, 10, 184, h - 20);
    OrvoTest::ExpectPlaced(*form->logoView, 5, 5, 164, 50);
    OrvoTest::ExpectPlaced(*form->titleLabel, 209, 10, tw, 25);
    OrvoTest::ExpectPlaced(*form->creditsLabel, 209, 35, tw, 25);
    OrvoTest::ExpectPlaced(*form->siteLink, 209, 55, 150, 22);
    // The mail link sits 10 pixels right of the site link: 209 + 150 + 10 = 369.
    OrvoTest::ExpectPlaced(*form->mailLink, 369, 55, 150, 22);
    // Its bottom edge ends at 85 + h - 145 = h - 60, which is 10 pixels above the OK button.
    OrvoTest::ExpectPlaced(*form->noticeBox, 209, 85, tw, h - 145);
    // OK is centred under the text column, using integer division. With tw = 365: 209 + 182 - 40 =
    // 351.
    OrvoTest::ExpectPlaced(*form->okButton, 209 + tw / 2 - 40, h - 50, 80, 25);
    EXPECT_EQ(form->logoView->parent, form->imagePanel.get());
}

TEST_F(AboutFormTest, ShowsItsTextsInTheirFonts) {
    auto form = Open();
    EXPECT_EQ(form->titleLabel->GetTextNarrow(), "Vorbin 1.1.0.0");
    EXPECT_EQ(form->creditsLabel->GetTextNarrow(), "credits line");
    EXPECT_EQ(form->noticeBox->GetTextNarrow(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(form->siteLink->GetTextNarrow(), "http://www.example.org");
    EXPECT_EQ(form->mailLink->GetTextNarrow(), "info@example.org");
    EXPECT_EQ(form->okButton->GetTextNarrow(), "OK");

    auto fontOf = [](GUIElement& e) {
        // WM_GETFONT answers the font handle last set on the control, so it is compared with the
        // handles the form's Font objects made.
        return reinterpret_cast<HFONT>(SendMessageW(e.handle, WM_GETFONT, 0, 0));
    };
    EXPECT_EQ(fontOf(*form->titleLabel), form->titleFont->GetHandle());
    EXPECT_EQ(fontOf(*form->creditsLabel), form->formFont->GetHandle());
    EXPECT_EQ(form->font, form->formFont.get());
    EXPECT_EQ(form->formFont->face, L"Arial");
    EXPECT_EQ(form->formFont->height, 14);
    EXPECT_TRUE(form->titleFont->bold && !form->titleFont->underline);
    EXPECT_EQ(form->titleFont->height, 16);
    EXPECT_TRUE(form->linkFont->underline && !form->linkFont->bold);
    for (CellControl* link : {form->siteLink.get(), form->mailLink.get()}) {
        EXPECT_EQ(link->font, form->linkFont.get());
        EXPECT_EQ(link->foreColor, RGB(0, 0, 255));
        EXPECT_EQ(link->alignment, 0);
    }

    const LONG notice = GetWindowLongW(form->noticeBox->handle, GWL_STYLE);
    EXPECT_EQ(notice & (ES_MULTILINE | ES_READONLY | WS_VSCROLL),
              ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    EXPECT_NE(GetWindowLongW(form->imagePanel->handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // Focus on OK right after showing, without activating, is what lets Enter close the form in
    // the next test.
    EXPECT_EQ(GetFocus(), form->okButton->handle);
}

TEST_F(AboutFormTest, ShowingAgainRestoresTheClientArea) {
    auto form = Open();
    ShowWindow(form->handle, SW_HIDE);
    form->SetSize(300, 200);
    ShowWindow(form->handle, SW_SHOWNA);
    SIZE client = ClientSize(form->handle);
    EXPECT_EQ(client.cx, 600);
    EXPECT_EQ(client.cy, 300);
}

TEST_F(AboutFormTest, EnterAndEscapeClose) {
    struct Case {
        const char* where;
        // Each case picks which window receives the keys. Captureless lambdas convert to this
        // function pointer.
        HWND (*window)(const FormAbout&);
        wchar_t key;
    };
    // The codes 27 and 13 are the characters that Esc and Enter send as WM_CHAR.
    const Case cases[] = {
        {"Esc in the notice", [](const FormAbout& f) { return f.noticeBox->handle; }, 27},
        {"Enter in the notice", [](const FormAbout& f) { return f.noticeBox->handle; }, 13},
        {"Enter on OK", [](const FormAbout& f) { return f.okButton->handle; }, 13},
        {"Esc on the form", [](const FormAbout& f) { return f.handle; }, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto form = Open();
        // Other characters go on to the control and leave the form open.
        SendMessageW(c.window(*form), WM_CHAR, 'a', 0);
        EXPECT_TRUE(IsWindow(form->handle));
        EXPECT_EQ(form->noticeBox->GetTextNarrow(), "one\r\ntwo\r\nthree");

        // A result of 1 means the key was handled rather than passed on. The form must be
        // destroyed before SendMessageW returns.
        EXPECT_EQ(SendMessageW(c.window(*form), WM_CHAR, c.key, 0), 1) << "not swallowed";
        EXPECT_FALSE(IsWindow(form->handle));
        ExpectOwnerFree();
    }
}

TEST_F(AboutFormTest, OkAndTheCloseBoxClose) {
    auto viaOk = Open();
    // Click sends BN_CLICKED directly. The pump then dispatches anything the click posted before
    // the window is checked.
    OrvoTest::Click(*viaOk->okButton);
    OrvoTest::PumpMessages();
    EXPECT_FALSE(IsWindow(viaOk->handle));
    ExpectOwnerFree();

    auto viaCloseBox = Open();
    // No pump follows, so WM_CLOSE must destroy the form within the call.
    SendMessageW(viaCloseBox->handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(viaCloseBox->handle));
    ExpectOwnerFree();
}

TEST_F(AboutFormTest, LinksOpenWhenTheButtonGoesDown) {
    struct Case {
        std::string site;
        std::string mail;
    };
    const Case cases[] = {
        {"http://www.example.org", "info@example.org"},
        {"https://example.org/x", "https://example.org/x"}, // nothing to replace
    };
    // Shared system cursors come back as the same handle, so the cursor set by the links can be
    // compared with this one.
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        openedLinks.clear();
        auto form = Open(c.site);
        EXPECT_EQ(MailAddressFor(c.site), c.mail);
        EXPECT_EQ(form->mailLink->GetTextNarrow(), c.mail);

        for (CellControl* link : {form->siteLink.get(), form->mailLink.get()}) {
            // A link must handle WM_SETCURSOR over its client area itself, answering TRUE after
            // putting up the hand cursor.
            EXPECT_EQ(SendMessageW(link->handle, WM_SETCURSOR,
                                   reinterpret_cast<WPARAM>(link->handle),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                      TRUE);
            EXPECT_EQ(GetCursor(), hand);
            // The release comes with no press before it, and it must not open anything.
            SendMessageW(link->handle, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        }
        EXPECT_TRUE(openedLinks.empty()) << "a release alone opened a link";

        SendMessageW(form->siteLink->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(form->mailLink->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        // The site address is opened as given, and the mail address with "mailto:" in front. The
        // order follows the two presses.
        const std::vector<std::string> expected = {c.site, "mailto:" + c.mail};
        EXPECT_EQ(openedLinks, expected);
        EXPECT_TRUE(IsWindow(form->handle));
    }
}

// With the system's opener and no browser (winebrowser disabled) both links are handed to
// it, the opening fails, and the form stays as it was.
TEST_F(AboutFormTest, LinksThatCannotBeOpenedDoNothing) {
    char overrides[512] = {};
    GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof(overrides));
    // If the variable is unset, the buffer stays empty and the search fails. The test is then
    // skipped, or failed under CI.
    if (std::string(overrides).find("winebrowser.exe=d") == std::string::npos) {
        ORVO_SKIP_UNLESS_CI("would start a real browser: winebrowser.exe is not disabled");
    }
    auto form = Open();
    // The opener is swapped after Open, so both presses now reach the system through OpenLink.
    form->openLink = &OpenThroughTheSystem;
    systemOpens.clear();
    SendMessageW(form->siteLink->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(form->mailLink->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    OrvoTest::PumpMessages();
    const std::vector<std::pair<std::string, bool>> expected = {
        {"http://www.example.org", false}, {"mailto:" + form->mailLink->GetTextNarrow(), false}};
    EXPECT_EQ(systemOpens, expected);
    EXPECT_TRUE(IsWindow(form->handle));
    // A failed opening leaves the About form open, and it still holds the owner disabled.
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
}

// A name form opened while the About form is still open (a game ending behind it): the owner
// stays disabled until the last of the two closes, whichever closes first.
TEST_F(AboutFormTest, TheOwnerStaysDisabledUntilTheLastDialogCloses) {
    // Both closing orders are run, each with its own pair of forms.
    for (const bool aboutFirst : {true, false}) {
        SCOPED_TRACE(aboutFirst ? "the About form closes first" : "the name form closes first");
        auto about = Open();
        // The name form, constructed with the same owner, becomes the owner's recorded dialog in
        // place of the About form.
        FormNamePlayer name(owner.get(), Module(), "Classifica", NameRule{});
        EXPECT_EQ(owner->dialogForm, &name);
        // The conditional operator needs one common type, hence the cast of the About form to
        // Form*.
        Form* const first = aboutFirst ? static_cast<Form*>(about.get()) : &name;
        Form* const last = aboutFirst ? &name : static_cast<Form*>(about.get());
        SendMessageW(first->handle, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(last->handle));
        EXPECT_FALSE(IsWindowEnabled(owner->handle)) << "a dialog is still open";
        // Closing one dialog hands the owner's dialog slot back to the one still open.
        EXPECT_EQ(owner->dialogForm, last);

        SendMessageW(last->handle, WM_CLOSE, 0, 0);
        ExpectOwnerFree();
    }
}

TEST_F(AboutFormTest, AFormDeletedBeforeShowingGivesTheOwnerBack) {
    // The form is never created or shown, yet construction alone disables the owner. Destroying it
    // must enable the owner again.
    auto form = std::make_unique<FormAbout>(owner.get());
    EXPECT_FALSE(IsWindowEnabled(owner->handle));
    form.reset();
    ExpectOwnerFree();
}

} // namespace

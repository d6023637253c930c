// FormMain: the menu bar, the three buttons, what their commands do, and leaving.
#include "mainform/form_main.h"

#include "mainform/screen_win32.h"
#include "res/resource_ids.h"
#include "ui/ask.h"
#include "util/files.h"

namespace MyGame {

namespace {

// Every menu item's onClick: the FormMain the item belongs to (item, menu, bar, form),
// else the main form.
void dispatchMenuCommand(OrvoUtility::GUIElement* item) {
    FormMain* form = nullptr;
    for (OrvoUtility::GUIElement* e = item; e != nullptr && form == nullptr; e = e->parent)
        form = dynamic_cast<FormMain*>(e);
    if (form == nullptr)
        form = mainForm;
    if (form != nullptr)
        form->onMenuCommand(item);
}

void forwardButton(OrvoUtility::GUIElement* button) {
    if (auto* form = dynamic_cast<FormMain*>(button->parent))
        form->onButton(button);
}

// Items and buttons are told apart by their framework identifier.
bool is(const OrvoUtility::GUIElement* element, const OrvoUtility::GUIElement* which) {
    return element != nullptr && which != nullptr && element->id == which->id;
}

std::unique_ptr<OrvoUtility::SubMenu> makeItem(OrvoUtility::Menu* menu,
                                               const Screen::MenuEntry& entry) {
    auto item = std::make_unique<OrvoUtility::SubMenu>(menu, entry.caption);
    item->onClick = dispatchMenuCommand;
    return item;
}

std::unique_ptr<OrvoUtility::SubMenu> makeCheckItem(OrvoUtility::Menu* menu,
                                                    const Screen::MenuEntry& entry, bool ticked) {
    auto item = makeItem(menu, entry);
    item->SetCheckable(true);
    item->SetChecked(ticked);
    return item;
}

} // namespace

void FormMain::buildMenuBar() {
    using OrvoUtility::Menu;
    menuBar = std::make_unique<OrvoUtility::MenuBar>(this);
    fileMenu = std::make_unique<Menu>(menuBar.get(), Screen::fileMenu.caption);
    exitItem = makeItem(fileMenu.get(), Screen::exitItem);
    optionsMenu = std::make_unique<Menu>(menuBar.get(), Screen::optionsMenu.caption);
    joystickItem =
        makeCheckItem(optionsMenu.get(), Screen::joystickItem, session.game().joystickEnabled);
    infiniteLivesItem =
        makeCheckItem(optionsMenu.get(), Screen::infiniteLivesItem, session.game().infiniteLives);
    helpMenu = std::make_unique<Menu>(menuBar.get(), Screen::helpMenu.caption);
    guideItem = makeItem(helpMenu.get(), Screen::guideItem);
    homeItem = makeItem(helpMenu.get(), Screen::homeItem);
    menuBar->Create(); // attaches the menus to the window
}

void FormMain::buildButtons() {
    auto makeButton = [this](const Screen::ButtonSpec& described) {
        auto button = std::make_unique<OrvoUtility::Button>(this, described.caption);
        place(*button, described.box);
        button->onClick = forwardButton;
        button->ownerDraw = true; // drawn in the colours of OnControlColor
        return button;
    };
    infoButton = makeButton(Screen::infoButton);
    infoButton->Create();
    closeButton = makeButton(Screen::closeButton);
    closeButton->Create();
    playButton = makeButton(Screen::playButton);
    playButton->SetHandCursor(true);
    playButton->Create();
}

void FormMain::onMenuCommand(OrvoUtility::GUIElement* item) {
    if (is(item, exitItem.get())) {
        SendMessageW(handle, WM_CLOSE, 0, 0); // confirmExit decides
        // Only a window that really went away counts as gone: after a No it is still
        // there and must still be destroyed with the form.
        if (!IsWindow(handle))
            created = false;
    } else if (is(item, joystickItem.get())) {
        // The framework has already flipped the tick; the menu holds the new state.
        session.setJoystick(joystickItem->IsChecked());
    } else if (is(item, infiniteLivesItem.get())) {
        // A locked option keeps its value: the tick goes back to what the session holds.
        if (!session.setInfiniteLives(infiniteLivesItem->IsChecked()))
            infiniteLivesItem->SetChecked(session.game().infiniteLives);
    } else if (is(item, homeItem.get())) {
        OpenLink(kHomePage);
    } else if (is(item, guideItem.get())) {
        OpenLink(helpPageAddress());
    }
}

void FormMain::onButton(OrvoUtility::GUIElement* button) {
    if (is(button, closeButton.get())) {
        onMenuCommand(exitItem.get()); // exactly what "&Esci" does
    } else if (is(button, playButton.get())) {
        session.play();
    } else if (is(button, infoButton.get())) {
        openAboutForm();
    }
}

void FormMain::sessionChanged(SessionEvent event) {
    // After an end, "Fine gioco!" stands on the message line; the lives box keeps its value.
    showPlayControls();
    if (event == SessionEvent::Started)
        Focus(); // the arrow keys go to the form, not to the button
}

void FormMain::showPlayControls() {
    playButton->SetText(session.playCaption());
    infiniteLivesItem->SetEnabled(session.infiniteLivesChangeable());
}

void FormMain::openAboutForm() {
    if (aboutForm != nullptr)
        OrvoUtility::ReleaseLater(aboutForm.release());
    aboutForm = std::make_unique<OrvoUtility::FormAbout>(this);
    aboutForm->imageId = kBitmapAboutLogo;
    aboutForm->imageWidth = 164;
    aboutForm->imageHeight = 50;
    aboutForm->titleText = std::string(kAppName) + " " + kVersion;
    aboutForm->creditsText = kCreditsLine;
    aboutForm->noticeText = kFreewareNotice;
    aboutForm->siteAddress = kHomePage;
    Focus();
    aboutForm->Show(); // made if needed, shown without taking the activation
}

bool FormMain::confirmExit() {
    const bool leave = OrvoUtility::Ask(Screen::exitQuestion.text, Screen::exitQuestion.caption);
    // The question box enables again every window it disabled, this one too, also when a
    // name form opened over it meanwhile (the game runs on behind the box).
    if (dialogForm != nullptr)
        SetEnabled(false);
    if (!leave)
        return false; // everything goes on, a running game too
    if (gameTimer != nullptr && gameTimer->ticking)
        gameTimer->Stop();
    return true;
}

} // namespace MyGame

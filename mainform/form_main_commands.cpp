// FormMain: the menu bar, the three buttons, what their commands do, watching a recording,
// and leaving.
#include "mainform/form_main.h"

#include <commdlg.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "game/commands.h"
#include "game/recording.h"
#include "leaderboard/leaderboard_file.h"
#include "leaderboard/replay_folder.h"
#include "mainform/screen_win32.h"
#include "res/resource_ids.h"
#include "ui/ask.h"
#include "ui/system_library.h"
#include "util/files.h"
#include "util/text.h"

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

// The command of a menu entry, of a button; null when the table has none.
const CommandRow* commandOfEntry(const Screen::MenuEntry& entry) {
    for (const CommandRow& row : Commands::table)
        if (row.menuEntry == &entry)
            return &row;
    return nullptr;
}
const CommandRow* commandOfButton(const Screen::ButtonSpec& button) {
    for (const CommandRow& row : Commands::table)
        if (row.button == &button)
            return &row;
    return nullptr;
}

bool inWindow(const Screen::MenuEntry& entry) {
    return entry.edition != Screen::Edition::PageOnly;
}

bool listsLines(const Screen::MenuSpec& menu) {
    for (int i = 0; i < menu.itemCount; ++i)
        if (menu.items[i]->kind == Screen::ItemKind::LeaderboardLines)
            return true;
    return false;
}

void refreshOnOpen(OrvoUtility::GUIElement* menu) {
    for (OrvoUtility::GUIElement* e = menu; e != nullptr; e = e->parent)
        if (auto* form = dynamic_cast<FormMain*>(e)) {
            form->refreshLeaderboardMenu();
            return;
        }
}

// A leaderboard line as a menu item: "&" stands for itself, and "Rivedi" goes beside a line
// that has a recording.
std::string lineCaption(const ScoreEntry& line, bool recorded) {
    std::string caption;
    for (char c : line) {
        caption += c;
        if (c == '&')
            caption += '&';
    }
    if (recorded)
        caption += std::string("\t") + Screen::leaderboardLinesItem.caption;
    return caption;
}

// A caption without its access key and its dots: the open dialog's title.
std::string plainCaption(const char* caption) {
    std::string plain;
    for (const char* c = caption; *c != '\0'; ++c)
        if (*c != '&' && *c != '.')
            plain += *c;
    return plain;
}

} // namespace

void FormMain::buildMenuBar() {
    menuBar = std::make_unique<OrvoUtility::MenuBar>(this);
    buildMenus(false);
    menuBar->Create(); // attaches the menus to the window
}

void FormMain::buildMenus(bool listingLines) {
    // Where each described menu and item goes; what the window has no member for, it skips.
    const struct {
        const Screen::MenuEntry* entry;
        std::unique_ptr<OrvoUtility::Menu>* menu;
        std::unique_ptr<OrvoUtility::SubMenu>* item;
        const bool* ticked; // a check item's value
    } slots[] = {
        {&Screen::fileMenu, &fileMenu, nullptr, nullptr},
        {&Screen::exitItem, nullptr, &exitItem, nullptr},
        {&Screen::optionsMenu, &optionsMenu, nullptr, nullptr},
        {&Screen::joystickItem, nullptr, &joystickItem, &session.game().joystickEnabled},
        {&Screen::infiniteLivesItem, nullptr, &infiniteLivesItem, &session.game().infiniteLives},
        {&Screen::helpMenu, &helpMenu, nullptr, nullptr},
        {&Screen::guideItem, nullptr, &guideItem, nullptr},
        {&Screen::homeItem, nullptr, &homeItem, nullptr},
        {&Screen::leaderboardMenu, &leaderboardMenu, nullptr, nullptr},
        {&Screen::openReplayItem, nullptr, &openReplayItem, nullptr},
    };
    auto slotOf = [&slots](const Screen::MenuEntry* entry) {
        for (const auto& slot : slots)
            if (slot.entry == entry)
                return &slot;
        return static_cast<decltype(&slots[0])>(nullptr);
    };
    for (const Screen::MenuSpec& described : Screen::menuBar) {
        const auto* title = slotOf(described.title);
        if (!inWindow(*described.title) || listsLines(described) != listingLines ||
            title == nullptr || title->menu == nullptr)
            continue;
        auto menu = std::make_unique<OrvoUtility::Menu>(menuBar.get(), described.title->caption);
        for (int i = 0; i < described.itemCount; ++i) {
            const Screen::MenuEntry& entry = *described.items[i];
            if (!inWindow(entry))
                continue;
            if (entry.kind == Screen::ItemKind::LeaderboardLines) {
                // The lines go in when the menu drops down, in front of the entries after them.
                menu->onOpen = refreshOnOpen;
                continue;
            }
            const auto* slot = slotOf(&entry);
            if (slot == nullptr || slot->item == nullptr)
                continue;
            *slot->item = makeItem(menu.get(), entry);
            if (const CommandRow* command = commandOfEntry(entry))
                commands[(*slot->item)->id] = command;
            if (entry.kind == Screen::ItemKind::Check) {
                (*slot->item)->SetCheckable(true);
                (*slot->item)->SetChecked(slot->ticked != nullptr && *slot->ticked);
            }
        }
        *title->menu = std::move(menu);
    }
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
    // A button has its identifier once it is made.
    for (const auto& [button, described] : {std::pair{infoButton.get(), &Screen::infoButton},
                                            std::pair{closeButton.get(), &Screen::closeButton},
                                            std::pair{playButton.get(), &Screen::playButton}})
        if (const CommandRow* command = commandOfButton(*described))
            commands[button->id] = command;
}

void FormMain::onMenuCommand(OrvoUtility::GUIElement* item) {
    if (item == nullptr)
        return;
    for (std::size_t i = 0; i < lineItems.size(); ++i)
        if (is(item, lineItems[i].get())) {
            runCommand(Commands::row(Command::WatchLine), static_cast<int>(i));
            return;
        }
    const auto found = commands.find(item->id);
    if (found != commands.end())
        runCommand(*found->second);
}

void FormMain::onButton(OrvoUtility::GUIElement* button) {
    // "Chiudi" is exactly what "&Esci" does: both are the command Exit.
    const auto found = button != nullptr ? commands.find(button->id) : commands.end();
    if (found != commands.end())
        runCommand(*found->second);
}

void FormMain::runCommand(const CommandRow& row, int line) {
    const bool given = session.give(row, line);
    switch (row.command) {
    case Command::Exit:
        SendMessageW(handle, WM_CLOSE, 0, 0); // confirmExit decides
        // Only a window that really went away counts as gone: after a No it is still
        // there and must still be destroyed with the form.
        if (!IsWindow(handle))
            created = false;
        break;
    case Command::Joystick:
    case Command::InfiniteLives:
        // The framework has flipped the tick already; the session's value is the one that
        // holds (a locked option keeps its value).
        showPlayControls();
        break;
    case Command::Link:
        OpenLink(std::string(row.id) == "home" ? std::string(kHomePage) : helpPageAddress());
        break;
    case Command::OpenReplay:
        if (session.commandState(row).enabled)
            openReplayFile();
        break;
    case Command::Info:
        openAboutForm();
        break;
    case Command::WatchLine:
        if (!given && !session.refusal().empty())
            OrvoUtility::Tell(session.refusal(), Screen::playbackCaption);
        break;
    default:
        break; // the session's own, given above
    }
}

void FormMain::sessionChanged(SessionEvent event) {
    if (event == SessionEvent::PlaybackMoved) {
        // Comes with every tick of a playback: only its own controls change.
        if (playbackForm != nullptr)
            playbackForm->showStatus();
        return;
    }
    // After an end, "Fine gioco!" stands on the message line; the lives box keeps its value.
    showPlayControls();
    if (event == SessionEvent::Started) {
        Focus(); // the arrow keys go to the form, not to the button
    } else if (event == SessionEvent::WatchStarted) {
        showingControls = true;
        if (playbackForm == nullptr)
            playbackForm = std::make_unique<PlaybackForm>(*this, session);
        else
            playbackForm->showBeside(*this);
        showingControls = false;
        Focus(); // P and Space reach the playback from the main window too
    } else if (event == SessionEvent::WatchStopped && playbackForm != nullptr) {
        playbackForm->hide();
    }
    if (playbackForm != nullptr)
        playbackForm->showStatus();
}

void FormMain::showPlayControls() {
    playButton->SetText(session.playCaption());
    const CommandState play = session.commandState(Commands::row(Command::Play));
    if (playButton->enabled != play.enabled)
        playButton->SetEnabled(play.enabled);
    const CommandState infinite = session.commandState(Commands::row(Command::InfiniteLives));
    infiniteLivesItem->SetEnabled(infinite.enabled);
    if (infiniteLivesItem->IsChecked() != infinite.checked)
        infiniteLivesItem->SetChecked(infinite.checked);
    const CommandState joystick = session.commandState(Commands::row(Command::Joystick));
    if (joystickItem->IsChecked() != joystick.checked)
        joystickItem->SetChecked(joystick.checked);
    enableLeaderboardEntries();
}

std::string FormMain::replayFolder() const {
    const std::string scoreFolder = LeaderboardFile::ScoreFolder(leaderboardName);
    return scoreFolder.empty() ? std::string() : replayFolderOf(scoreFolder);
}

void FormMain::refreshLeaderboardMenu() {
    if (leaderboardMenu == nullptr)
        return;
    const std::vector<LineRecording> lines = session.lineRecordings();
    lineRecordings.clear();
    for (const LineRecording& line : lines)
        lineRecordings.push_back(line.file);
    if (lineItems.size() != lines.size()) {
        // The lines come first: the entries after them go out and come back behind them.
        std::vector<OrvoUtility::GUIElement*> after;
        for (OrvoUtility::GUIElement* item : leaderboardMenu->items)
            if (std::find_if(lineItems.begin(), lineItems.end(), [item](const auto& line) {
                    return line.get() == item;
                }) == lineItems.end())
                after.push_back(item);
        for (OrvoUtility::GUIElement* item : after)
            leaderboardMenu->RemoveItem(item);
        for (; lineItems.size() > lines.size(); lineItems.pop_back())
            leaderboardMenu->RemoveItem(lineItems.back().get());
        while (lineItems.size() < lines.size())
            lineItems.push_back(makeItem(leaderboardMenu.get(), Screen::leaderboardLinesItem));
        for (OrvoUtility::GUIElement* item : after)
            leaderboardMenu->AddItem(item);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        lineItems[i]->SetText(lineCaption(lines[i].line, !lines[i].file.empty()));
    enableLeaderboardEntries();
}

void FormMain::enableLeaderboardEntries() {
    const bool open = session.commandState(Commands::row(Command::OpenReplay)).enabled;
    if (openReplayItem != nullptr && openReplayItem->enabled != open)
        openReplayItem->SetEnabled(open);
    // A line without a recording is always greyed.
    const bool watchable = session.commandState(Commands::row(Command::WatchLine)).enabled;
    for (std::size_t i = 0; i < lineItems.size(); ++i) {
        const bool on = watchable && i < lineRecordings.size() && !lineRecordings[i].empty();
        if (lineItems[i]->enabled != on)
            lineItems[i]->SetEnabled(on);
    }
}

bool FormMain::watchFile(const std::string& path) {
    const std::string why = session.watchFile(path);
    if (!why.empty())
        OrvoUtility::Tell(why, Screen::playbackCaption);
    return why.empty();
}

void FormMain::openReplayFile() {
    const std::string path = pickReplayFile(handle, replayFolder());
    if (!path.empty())
        watchFile(path);
}

std::string askForReplayFile(HWND owner, const std::string& folder) {
    wchar_t file[4 * MAX_PATH] = {};
    static const wchar_t filter[] = L"Replay (*.replay)\0*.replay\0\0";
    const std::wstring start = ToWide(folder);
    const std::wstring title = ToWide(plainCaption(Screen::openReplayItem.caption));
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(std::size(file));
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"replay";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Loaded on the first use and kept: the dialog may leave threads of its own behind.
    static const OrvoUtility::SystemLibrary comdlg(L"comdlg32.dll");
    const auto open = comdlg.Find<decltype(&GetOpenFileNameW)>("GetOpenFileNameW");
    if (open == nullptr || !open(&dialog))
        return std::string();
    return AnsiPathOf(file);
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

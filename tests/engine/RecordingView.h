// A board view that records every call the engine makes, with its arguments,
// so that tests can compare whole call sequences.
#pragma once

#include "engine/Game.h"

#include <functional>
#include <string>
#include <vector>

class RecordingView : public IBoardView {
public:
    std::vector<std::string> calls;
    std::wstring message;         // as the window stores it
    std::wstring pane[2];         // status pane texts
    std::vector<int> handAtAlert; // the card in hand while each alert is up
    const CGame* game = nullptr;
    // Run while an alert is up, as the window's message loop runs commands then.
    std::function<void(const std::wstring& text)> duringAlert;

    void SetMessage(const wchar_t* text) override {
        message = text;
        Log("SetMessage(" + Narrow(text) + ")");
    }
    void ShowAlert(const wchar_t* text) override {
        if (game)
            handAtAlert.push_back(game->GetCurrentCard());
        Log("ShowAlert(" + Narrow(text) + ")");
        if (duringAlert)
            duringAlert(text);
    }
    void SetStatusText(int p, const wchar_t* text) override {
        if (p == 0 || p == 1)
            pane[p] = text;
        Log("SetStatusText(" + std::to_string(p) + "," + Narrow(text) + ")");
    }
    void InvalidatePile(int k) override { Log("InvalidatePile(" + std::to_string(k) + ")"); }
    void InvalidateHand() override { Log("InvalidateHand"); }
    void InvalidateBoard() override { Log("InvalidateBoard"); }
    void UpdateNow() override { Log("UpdateNow"); }
    void RefreshLabels() override { Log("RefreshLabels"); }

    // Returns the calls recorded since the last Take and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

private:
    void Log(std::string call) { calls.push_back(std::move(call)); }

    // The engine's texts are ASCII.
    static std::string Narrow(const wchar_t* text) {
        std::string s;
        for (; *text; ++text)
            s += static_cast<char>(*text);
        return s;
    }
};

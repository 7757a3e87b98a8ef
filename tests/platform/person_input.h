// A person at the platform's modal windows, for tests of interactive mode:
// each idle wait of a modal loop carries out the next step (pointer moves,
// clicks, keys through the input calls); when the steps run out no more
// input comes, as when the person closed the program.
#pragma once

#include <gtest/gtest.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>

#include <functional>
#include <vector>

namespace vptest {

class PersonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Driver().ClearAnswers();
        Driver().ClearRequests();
        Driver().ClearFailure();
        Driver().SetCallback(nullptr);
        Driver().SetInteractive(true);
        vp::SetIdleWait([this] {
            if (m_next >= m_steps.size()) return false;
            m_steps[m_next++]();
            return true;
        });
    }
    void TearDown() override {
        Driver().SetInteractive(false);
        vp::SetIdleWait(nullptr);
    }
    static vp::ModalDriver& Driver() { return vp::GetModalDriver(); }
    // A scripted answer that interactive mode must leave alone.
    static void QueueUntouchable() { Driver().QueueAnswer(vp::ModalAnswer{"cancel", "", 0, 0}); }
    void Act(std::vector<std::function<void()>> steps) {
        m_steps = std::move(steps);
        m_next = 0;
    }
    size_t StepsTaken() const { return m_next; }

    static POINT CentreOf(HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static void ClickAt(POINT point) {
        vp::InputPointerMove(point.x, point.y);
        vp::InputButtonDown(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }
    static void DoubleClickAt(POINT point) {
        ClickAt(point);
        vp::InputDoubleClick(vp::MouseButton::Left);
        vp::InputButtonUp(vp::MouseButton::Left);
    }
    static void Press(UINT key) {
        vp::InputKeyDown(key);
        vp::InputKeyUp(key);
    }
    // Types code page 932 text a character at a time.
    static void Type(const char* text) {
        for (const char* at = text; *at; ++at) {
            auto byte = static_cast<unsigned char>(*at);
            bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
            if (lead && at[1]) {
                vp::InputChar(static_cast<UINT>(byte) << 8 | static_cast<unsigned char>(*++at));
            } else {
                vp::InputChar(byte);
            }
        }
    }

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
};

}  // namespace vptest

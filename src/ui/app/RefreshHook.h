#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

// A page's rebuild function in one of AppState's hook slots. It is bound to the page that owns
// it: once that page is gone the hook does nothing, so a late caller never reaches a dead page.
// An empty hook (no page registered yet) does nothing either.
class RefreshHook {
public:
    RefreshHook() = default;
    RefreshHook(QObject* owner, std::function<void()> rebuild)
        : m_owner(owner), m_rebuild(std::move(rebuild)) {}
    template <typename Page>
    RefreshHook(Page* owner, void (Page::*rebuild)())
        : RefreshHook(owner, [owner, rebuild] { (owner->*rebuild)(); }) {}

    void operator()() const {
        if (m_owner && m_rebuild)
            m_rebuild();
    }
    // Whether calling it would do something: set, and its owner still there.
    explicit operator bool() const { return m_owner && m_rebuild; }
    QObject* owner() const { return m_owner; }

private:
    QPointer<QObject> m_owner;
    std::function<void()> m_rebuild;
};

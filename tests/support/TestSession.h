#pragma once

#include "TestSupport.h"

#include <memory>

class AppSession;

// A session of the program on a fresh copy of the shipped database in its own temporary folder.
struct TestSession {
    TestSession();
    ~TestSession();
    TestFolder folder;
    std::unique_ptr<AppSession> session;
    AppSession& operator*() { return *session; }
    AppSession* operator->() { return session.get(); }
};

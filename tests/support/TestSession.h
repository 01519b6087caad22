#pragma once

#include "TestSupport.h"

#include <memory>

class AppSession;

// A session of the program on a fresh copy of the shipped database in its own temporary folder,
// with automatic copies off: a delete of many rows happens at once, as the tests of the pages
// expect. The tests of the copies turn them on.
struct TestSession {
    TestSession();
    ~TestSession();
    TestFolder folder;
    std::unique_ptr<AppSession> session;
    AppSession& operator*() { return *session; }
    AppSession* operator->() { return session.get(); }
};

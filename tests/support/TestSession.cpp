/*
 * Builds and destroys the session here, where AppSession is a complete type.
 */
#include "TestSession.h"

#include "ui/state/AppSession.h"

TestSession::TestSession() : session(std::make_unique<AppSession>(folder.path())) {
    session->autoBackups.setEnabled(false);
}

TestSession::~TestSession() = default;

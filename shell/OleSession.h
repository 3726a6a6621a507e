// The platform's OLE services for the life of the application object:
// started first, stopped (clipboard flushed) after everything else.
#pragma once

namespace vantrel {

class OleSession {
public:
    // Throws QError "OleInitialize error" when the services do not start.
    OleSession();
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession();
};

} // namespace vantrel

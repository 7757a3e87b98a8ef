// CException: the base of what the class library throws, and the
// exception for an argument no call can accept.
#pragma once

class CException {
public:
    virtual ~CException() = default;
};

// Thrown for an argument outside what a call accepts (a negative buffer
// length, say), where MFC throws it too.
class CInvalidArgException : public CException {};

// Thrown when the user's input cannot be taken (a data exchange that
// failed); the user has been told already, so nothing more is shown.
class CUserException : public CException {};

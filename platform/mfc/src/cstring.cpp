/*
 * Implements the parts of a byte string over std::string that need range checks or Win32 calls.
 * Lengths and positions are int and count bytes, so they are tested before being cast to size_t,
 * where a negative would turn huge. Direct writing goes through GetBuffer, which exposes the
 * storage, and then ReleaseBuffer, which settles the length again.
 */
#include "afx/cstring.h"

#include "afx/app.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

int CString::Find(LPCSTR sub, int start) const {
    // A start equal to the length is allowed: an empty sub is then found there, anything else
    // gives -1.
    if (!sub || start < 0 || start > GetLength()) {
        return -1;
    }
    size_t at = m_data.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    size_t at = m_data.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
    if (count <= 0) {
        return CString();
    }
    return CString(m_data.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first, int count) const {
    if (first < 0) {
        first = 0;
    }
    if (first >= GetLength()) {
        return CString();
    }
    if (count < 0) {
        return CString(m_data.substr(static_cast<size_t>(first)));
    }
    return CString(m_data.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0) {
        return CString();
    }
    if (count >= GetLength()) {
        return *this;
    }
    return CString(m_data.substr(m_data.size() - static_cast<size_t>(count)));
}

CString& CString::operator=(LPCSTR text) {
    m_data = text ? text : "";
    return *this;
}

CString& CString::operator+=(LPCSTR text) {
    if (text) {
        m_data += text;
    }
    return *this;
}

CString& CString::operator+=(char ch) {
    m_data += ch;
    return *this;
}

CString operator+(const CString& a, LPCSTR b) {
    CString result(a);
    result += b;
    return result;
}

void CString::Format(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first pass consumes its argument list, so it measures on a copy and leaves args for the
    // second.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_data.clear();
    } else {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        // Assigned only after formatting is done, so an argument may point into this string's own
        // text.
        m_data.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
}

BOOL CString::LoadString(UINT id) {
    char buffer[1024];
    int length = ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
    // A missing or empty resource leaves the old text untouched.
    if (length <= 0) {
        return FALSE;
    }
    m_data.assign(buffer, static_cast<size_t>(length));
    return TRUE;
}

LPSTR CString::GetBuffer(int minLength) {
    if (minLength < 0) {
        throw CInvalidArgException();
    }
    // Grows but never shrinks, so existing text stays in front of the added NUL bytes.
    if (minLength > GetLength()) {
        m_data.resize(static_cast<size_t>(minLength));
    }
    return m_data.data();
}

void CString::ReleaseBuffer(int newLength) {
    // A negative length means up to the first NUL: "abc" written into a 10-byte buffer shrinks to
    // 3.
    if (newLength < 0) {
        newLength = static_cast<int>(std::strlen(m_data.c_str()));
    }
    m_data.resize(static_cast<size_t>(newLength));
}

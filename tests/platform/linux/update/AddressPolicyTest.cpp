// SPDX-FileCopyrightText: 2026 The Pallistrom authors
// SPDX-License-Identifier: MIT
#include "platform/linux/update/AddressPolicy.h"

#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

namespace pallistrom {

namespace {

bool mayFetchFrom(const char* address, AddressPolicy policy) {
    return mayFetch(QUrl(QString::fromUtf8(address), QUrl::StrictMode), policy);
}

TEST(AddressPolicy, isHttpsOnly) {
    EXPECT_TRUE(mayFetchFrom("https://example.invalid/feed", AddressPolicy::SecureOnly));
    EXPECT_TRUE(mayFetchFrom("HTTPS://example.invalid:8443/", AddressPolicy::SecureOnly));
    for (const char* const bad : {"http://example.invalid/",
                                  "http://127.0.0.1/",
                                  "https:///feed",
                                  "https://user@example.invalid/",
                                  "https://user:word@example.invalid/",
                                  "ftp://example.invalid/",
                                  "file:///etc/passwd",
                                  "data:text/plain,x",
                                  "qrc:/x",
                                  "feed",
                                  "//example.invalid/",
                                  "https://exa mple.invalid/",
                                  ""}) {
        EXPECT_FALSE(mayFetchFrom(bad, AddressPolicy::SecureOnly)) << bad;
    }
}

TEST(AddressPolicy, mayLetLoopbackPass) {
    EXPECT_TRUE(mayFetchFrom("http://127.0.0.1:8080/", AddressPolicy::LoopbackToo));
    EXPECT_TRUE(mayFetchFrom("http://[::1]:8080/", AddressPolicy::LoopbackToo));
    EXPECT_TRUE(mayFetchFrom("https://example.invalid/", AddressPolicy::LoopbackToo));
    for (const char* const bad : {"http://example.invalid/",
                                  "http://localhost/",
                                  "http://127.0.0.1.example.invalid/",
                                  "http://0.0.0.0/",
                                  "http://user@127.0.0.1/",
                                  "ftp://127.0.0.1/",
                                  "file://127.0.0.1/etc/passwd"}) {
        EXPECT_FALSE(mayFetchFrom(bad, AddressPolicy::LoopbackToo)) << bad;
    }
}

TEST(AddressPolicy, letsLoopbackPassOnlyIfTheFeedIsThere) {
    const auto policy = [](const char* feed) {
        return policyForFeed(QUrl(QString::fromUtf8(feed)));
    };
    EXPECT_EQ(policy("http://127.0.0.1:8080/feed"), AddressPolicy::LoopbackToo);
    EXPECT_EQ(policy("https://example.invalid/feed"), AddressPolicy::SecureOnly);
    EXPECT_EQ(policy("http://localhost/feed"), AddressPolicy::SecureOnly);
}

} // namespace

} // namespace pallistrom

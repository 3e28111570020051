// What a new connection is told before its first statement.
#pragma once

#include <functional>

#include "platform/variant.h"

namespace brevantor::odbc {

// Readies the connection for statements that are prepared once and run
// with many values, and answers whether a query may be kept prepared on it.
// The searches are worded for a plan made with each execution's values (a
// customer with thousands of documents wants another plan than an ordinary
// one). PostgreSQL plans a prepared statement once for all values after a
// few runs when it deems that cheaper, so it is asked for a plan per
// execution (plan_cache_mode, PostgreSQL 12 and later); where it cannot be
// asked, the answer is false and every query is prepared afresh. Every
// other engine answers true: SQLite's statements are worded for one plan,
// and a server that keeps plans by text (SQL Server) keeps them whether the
// statement is prepared or not. `run` runs a statement on the connection as
// every other one, a failure as a Failure.
bool ReadyForPreparedQueries(const Text& dbms_name, const std::function<void(const Text&)>& run);

}  // namespace brevantor::odbc

#pragma once

// The name of the events "Send All" queues (tHistory::SendAllPrg). A session running one passes
// by the tables that hold nothing the register ever gave.
inline constexpr char kSendAllEvent[] = "Send All";

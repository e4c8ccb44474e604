/*
 * Brackets each test function: recording starts on an emptied list, and the hook is removed
 * afterwards.
 */
#include "support/RecordingTest.h"

#include "platform/forms/MessageHook.h"
#include "support/MessageRecorder.h"

void TRecordingTest::init() {
  messages_.clear();
  RecordMessages(messages_);
}

void TRecordingTest::cleanup() { MessageHook::SetHook({}); }

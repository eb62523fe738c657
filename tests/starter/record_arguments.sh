#!/bin/sh
# Test command interpreter: notes the arguments it was started with.
echo "$*" >> comspec.log

(* The assumptions of each main theorem proven so far; check-proofs.sh prints them. *)

From Delta3 Require Import Statement Value.

Print Assumptions candidate_value.
